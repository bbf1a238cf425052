/*
 * Runs the two questions of the terminal: the account field opens first, the right account opens
 * the password field, and the right password starts the ending. openField ties each field to its
 * handler, which is called when editing ends. A wrong entry plays a sound and leaves the field
 * open for another try.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "chapters/chapter6/parts.h"
#include "controls/input_manager.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr const char* kAccountField = "Canvas/Input1";
constexpr const char* kPasswordField = "Canvas/Input";
constexpr const char* kPassword = "丱";
constexpr const char* kDecoy = "钥匙";
constexpr int kWrongSound = 42;
constexpr int kAccountSound = 53;
constexpr int kPasswordSound = 54;
// Nothing in the ending shortens this lock.
constexpr float kEndLock = 1000;

void show(const char* path, bool b) {
    if (Node* n = Tool::getLevel_tr(path)) n->setActive(b);
}

void soundAt(int index, float vol) {
    if (Sound::own) Sound::own->soundAt(index, vol, 0, true);
}

// The bytes go through unsigned char because the C case functions are undefined for negative
// values other than EOF.
std::string withCase(std::string s, int (*change)(int)) {
    std::transform(s.begin(), s.end(), s.begin(), [change](unsigned char c) { return static_cast<char>(change(c)); });
    return s;
}

// Each call adds one more listener, as the scene's own controls expect.
void openField(const char* path, bool b, void (Game::*input)(const std::string&)) {
    Node* n = Tool::getLevel_tr(path);
    if (!n) return;
    n->setActive(b);
    if (auto* field = n->get<InputField>())
        field->onEndEdit.add([input](const std::string& tex) {
            // The listener keeps only the method and asks for the game when editing ends, as it
            // may be gone by then.
            if (Game::game) (Game::game->*input)(tex);
        });
}

}  // namespace

// Accepts the account wholly in lower or wholly in upper case: for "Bob", both "bob" and "BOB"
// pass, but "Bob" does not. An empty account matches nothing, not even an empty entry.
bool Game::isAccount_l6(const std::string& tex, const std::string& account) {
    return !account.empty() && (tex == withCase(account, ::tolower) || tex == withCase(account, ::toupper));
}

void Game::setInputTrue_l6_1(bool b) { openField(kAccountField, b, &Game::input_l6_1); }

void Game::setInputTrue_l6(bool b) { openField(kPasswordField, b, &Game::input_l6); }

void Game::input_l6_1(const std::string& tex) {
    if (!isAccount_l6(tex, account_l6)) return soundAt(kWrongSound, 0.5f);
    logger().log("input acount ok");
    setInputTrue_l6(true);
    Tool::toFocus(Tool::getLevel_tr(kPasswordField));
    show(kAccountField, false);
    soundAt(kAccountSound, 0.5f);
}

// The right password ends the game: the rating page, then the closing show.
void Game::input_l6(const std::string& tex) {
    if (tex != kPassword) {
        // The decoy earns a hint but still counts as wrong.
        if (tex == kDecoy) showSaid(Tool::getLevel_tr("lau2"), false);
        return soundAt(kWrongSound, 0.5f);
    }
    logger().log("tex ok");
    if (Sound::own) Sound::own->stopSound_bc();
    show("endPic", true);
    show(kPasswordField, false);
    Node* lau3 = Tool::getLevel_tr("lau3");
    showSaid(lau3, false);
    soundAt(kPasswordSound, 1);
    InputManager::lockScreen(kEndLock, true);
    delay_do(
        [] {
            if (Gui::own) Gui::own->toReview();
            // The card goes as the closing show comes; the show does not draw over it.
            delay_do(
                [] {
                    show("endPic", false);
                    closingShow_6();
                },
                1);
        },
        getSaidTime(lau3, -1) + 1);
}

}  // namespace tv
