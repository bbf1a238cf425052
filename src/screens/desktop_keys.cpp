#include "screens/desktop_keys.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/focus.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "screens/pause_menu.h"
#include "services/player_settings.h"

namespace tv {

namespace {

using Keys = std::array<std::string_view, 3>;
constexpr Keys kPressKeys{"return", "keypad enter", "pad a"};
constexpr std::string_view kSpace = "space";
constexpr Keys kBackKeys{"escape", "pad start", "pad back"};
constexpr std::string_view kPadB = "pad b";  // the act button in play, back elsewhere

constexpr std::pair<Focus::Dir, Keys> kMoveKeys[]{
    {Focus::Dir::Up, {"up", "pad dpup", "pad stickup"}},
    {Focus::Dir::Down, {"down", "pad dpdown", "pad stickdown"}},
    {Focus::Dir::Left, {"left", "pad dpleft", "pad stickleft"}},
    {Focus::Dir::Right, {"right", "pad dpright", "pad stickright"}},
};

// Buttons that mean "back" on their screens: Escape presses the one on screen.
constexpr std::string_view kDialogButton = "dialog_bt";
constexpr std::string_view kDialogNo = "0";
constexpr std::array<std::string_view, 5> kBackButtons{"exit_chap", "warn_exit", "hit_back", "help_close", kDialogButton};

// Act names that a desktop player works with a key of its own, not Space: the
// hint on the act button's foot names it.
constexpr std::pair<std::string_view, std::string_view> kActKeys[]{{"down", "S / ↓"}};

// A held arrow moves the focus on by itself, as text keys repeat.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatEvery = 0.12f;

bool held(std::span<const std::string_view> keys) {
    const Input& in = engine().input();
    for (std::string_view k : keys)
        if (in.key(k)) return true;
    return false;
}

bool pressed(std::span<const std::string_view> keys) {
    const Input& in = engine().input();
    for (std::string_view k : keys)
        if (in.keyPressed(k)) return true;
    return false;
}

bool inPlay() { return Game::state == Game::States::playing; }

bool shownOnCanvas(const char* path) {
    Node* n = Tool::getCavTr(path);
    return n && n->activeInHierarchy();
}

void leaveTo(const char* screen) {
    Tool::enableObj(screen, false);
    Gui::own->showStart();
}

// A chapter's choice shown in play, unlocked but with the control buttons
// hidden, keeps the keys while one of its buttons has the focus.
bool choiceFocused() {
    Node* level = Tool::levelRoot();
    for (Node* n = Focus::current(); n && level; n = n->parent())
        if (n == level) return true;
    return false;
}

// A locked screen takes no press (a death's lock under the end screen, a line
// being told, a banner in play): the focus stays where it is and the ring waits.
// A chapter's own choice answers through the lock, and a focused text field
// still takes its typing.
bool waitsForLock() {
    if (!InputManager::isLock || engine().paused()) return false;
    Node* focused = Focus::current();
    if (focused && focused->get<InputField>()) return false;
    return !(inPlay() && choiceFocused());
}

// The settings screen and the chapter list go back to the start screen, a
// dialog's back button is pressed, play pauses.
// A dialog's "no" (its answer "0") when it has one, else its first button.
Node* backButton(const std::vector<Node*>& candidates) {
    Node* first = nullptr;
    for (Node* n : candidates)
        for (std::string_view name : kBackButtons)
            if (n->name() == name) {
                if (name == kDialogButton && n->child(0) && n->child(0)->name() == kDialogNo) return n;
                if (!first) first = n;
            }
    return first;
}

bool backFromScreen() {
    if (!Gui::own) return false;
    // A dialog over the settings is answered before the screen is left.
    if (Node* back = backButton(Focus::candidates())) {
        engine().input().click(*back);
        return true;
    }
    if (shownOnCanvas("set")) {
        leaveTo("set");
        return true;
    }
    if (inPlay()) {
        PauseMenu::open();
        return true;
    }
    return false;
}

// Follows the act button's current name, whichever chapter gave it.
void showActKey() {
    Node* hint = Tool::getCavTr("playing/bts/pc_mask/actKey");
    if (!hint) return;
    Node* act = Game::game ? Game::game->getBt3() : nullptr;
    std::string_view key;
    for (const auto& [name, k] : kActKeys)
        if (act && act->activeSelf() && act->name() == name) key = k;
    hint->setActive(!key.empty());
    if (Node* text = hint->findChild("text"))
        if (auto* t = text->get<Text>()) t->text = std::string(key);
}

// The settings screen lights the language in use.
void markLanguage(const std::string& language) {
    Node* set = Tool::getCavTr("set");
    if (!set || !set->activeInHierarchy()) return;
    for (const auto& [name, lang] : {std::pair{"china", "Chinese"}, std::pair{"english", "English"}})
        if (Node* bt = set->findChild(name))
            if (auto* image = bt->get<Image>()) image->sprite = language == lang ? "btn_orange" : "btn_blue";
}

}  // namespace

void DesktopKeys::attach() {
    auto node = Node::create("desktop_keys");
    node->add<DesktopKeys>();
    engine().scene().root().addChild(node);
}

void DesktopKeys::onStart() {
    runsWhilePaused = true;
    language_ = engine().localization().language();
    PlayerSettings::applyLevels();
}

bool DesktopKeys::goBack() {
    if (PauseMenu::shown()) {
        PauseMenu::close();
        return true;
    }
    return backFromScreen();
}

bool DesktopKeys::navigating() {
    if (engine().paused()) return true;
    if (inPlay() && !InputManager::isLock && !choiceFocused()) return false;
    // The slap game reads the arrows as its two hands.
    return !shownOnCanvas("hit");
}

void DesktopKeys::moveFocus(float dt) {
    for (int i = 0; i < static_cast<int>(std::size(kMoveKeys)); ++i) {
        const auto& [dir, keys] = kMoveKeys[i];
        if (pressed(keys)) {
            Focus::move(dir);
            heldMove_ = i;
            heldFor_ = 0;
            nextRepeat_ = kRepeatDelay;
            return;
        }
    }
    if (heldMove_ < 0) return;
    const auto& [dir, keys] = kMoveKeys[heldMove_];
    if (!held(keys)) {
        heldMove_ = -1;
        return;
    }
    heldFor_ += dt;
    if (heldFor_ + 1e-4f < nextRepeat_) return;
    nextRepeat_ += kRepeatEvery;
    Focus::move(dir);
}

void DesktopKeys::onUpdate(float dt) {
    const std::string& language = engine().localization().language();
    if (language != language_) {
        language_ = language;
        PlayerSettings::saveLanguage(language);
    }
    markLanguage(language);
    if (!Game::isPc) {
        Focus::showRing(false);
        return;
    }
    engine().setCursorAutoHide(inPlay() && !engine().paused());
    showActKey();
    const bool navigate = navigating() && !waitsForLock();
    if (pressed(kBackKeys) || (engine().input().keyPressed(kPadB) && (!inPlay() || engine().paused()))) {
        goBack();
    } else if (navigate) {
        moveFocus(dt);
        if (pressed(kPressKeys) || engine().input().keyPressed(kSpace)) Focus::press();
    }
    PauseMenu::follow();
    Focus::showRing(navigating() && !waitsForLock());
}

}  // namespace tv
