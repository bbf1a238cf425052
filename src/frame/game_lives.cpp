/*
 * Keeps the player's lives, with the number in the top bar's text as the working count: getLifeNob
 * parses it and setLife writes it back along with the "life" record. reduceLifeNo takes one away
 * and, on the last, opens a waiting window whose countdown routine refills the lives. The rest
 * serves the day check and the label of the restart button.
 */
#include <charconv>
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/routine/routine.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

constexpr const char* kLifeText = "playing/up/lifeNo/no";
constexpr int kFullLives = 10;

// Null when the node or its Text is missing; the error is logged here, so callers only need to
// test the result.
Text* textAt(const std::string& path) {
    Node* n = Tool::getCavTr(path);
    Text* text = n ? n->get<Text>() : nullptr;
    if (!text) logger().error("err:no text " + path);
    return text;
}

std::string clockFace(int min, int sec) { return std::to_string(min) + (sec <= 9 ? ":0" : ":") + std::to_string(sec); }

// Steps one second apart; the window goes with the refill.
Routine refillLives(NodeRef window) {
    // Starts at 3:00 and first shows 2:59. A minute wraps as its seconds reach 0, so 2:01 is
    // followed by 1:59. The fourth wrap takes min to -1 and refills, after 178 waits of one
    // second.
    int min = 3;
    int sec = 0;
    co_await wait(1);
    while (true) {
        --sec;
        if (sec <= 0) {
            --min;
            sec = 59;
            if (min < 0) {
                if (Node* w = window.get()) engine().scene().destroy(w);
                if (Game::game) Game::game->setLife(kFullLives);
                co_return;
            }
        }
        // Looked up anew at each step. If the window is gone, only the display is skipped; the
        // countdown runs on and still refills.
        Node* w = window.get();
        Node* time = w ? w->find("wait/time") : nullptr;
        if (Text* display = time ? time->get<Text>() : nullptr) display->text = clockFace(min, sec);
        co_await wait(1);
    }
}

}  // namespace

int Game::getLifeNob() const {
    const Text* text = textAt(kLifeText);
    if (!text) return 0;
    int n = 0;
    const char* end = text->text.data() + text->text.size();
    const auto [ptr, ec] = std::from_chars(text->text.data(), end, n);
    // The whole text must be a number: "7" gives 7, while "7x", an empty text or one too large for
    // an int logs an error and counts as 0.
    if (ec != std::errc() || ptr != end) {
        logger().error("err:life text is not a number: \"" + text->text + "\"");
        return 0;
    }
    return n;
}

// The record is written even when the text is missing. The result is 0 whatever happens, so it
// tells the caller nothing.
int Game::setLife(int nob) {
    if (Text* text = textAt(kLifeText)) text->text = std::to_string(nob);
    Tool::record("life", nob);
    return 0;
}

void Game::reduceLifeNo() {
    const int n = getLifeNob();
    // Tests the count before the life is taken, so the window opens just on the step from 1 to 0.
    if (n == 1) showLifeWait();
    setLife(n - 1);
}

void Game::showLifeWait() {
    Node* window = Tool::loadTr("lifeWait", 'c', true);
    if (!window) return;
    // The routine belongs to the game's node, not to the window, which it destroys itself at the
    // end.
    engine().routines().start(node(), "showLifeWait", refillLives(NodeRef(window)));
}

void Game::showLifeWait1() {
    if (Node* window = Tool::loadTr("lifeWait", 'c', true)) Tool::toCam(window);
}

void Game::hideLifeWait1() { Tool::removedObj("lifeWait", 'c'); }

std::string Game::getDate_str() const {
    const LocalTime t = engine().wallClock().local();
    return std::to_string(t.year) + std::to_string(t.month) + std::to_string(t.day);
}

bool Game::isOverDay() const {
    const std::string today = getDate_str();
    logger().log("time=" + today);
    return Tool::getRecord("day", 0) < std::stoi(today);
}

// The button is switched on only once its label is found, so it never appears here with an old
// text.
void Game::setRestart(const std::string& str) {
    Node* bt = Tool::getCavTr("end/reStart");
    Node* label = bt ? bt->child(0) : nullptr;
    if (Text* text = label ? label->get<Text>() : nullptr) {
        bt->setActive(true);
        text->text = str;
        return;
    }
    logger().error("err:no end/reStart label");
}

std::string Game::getRestartStr() const {
    Node* bt = Tool::getCavTr("end/reStart");
    Node* label = bt ? bt->child(0) : nullptr;
    const Text* text = label ? label->get<Text>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace tv
