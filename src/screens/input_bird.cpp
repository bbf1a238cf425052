#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/settings_toys.h"

namespace tv {

namespace {

constexpr int kOilLine = 2;   // the line that tells of the oil can
constexpr int kLastLine = 6;  // the seventh line opens the way back
constexpr int kOtherEnding = 7;
constexpr float kBubbleHalf = 3.5f;  // half the speech's width, and a margin
constexpr float kTailReach = 3.0f;
constexpr Color kChosen{0.1f, 0.62f, 0.18f, 1};
constexpr Color kNotChosen{0, 0, 0, 1};

// The bird's comment on how the last run ended ("start_type").
int commentLine(int startType) {
    static const std::map<int, int> lines{{1, 8}, {2, 9}, {3, 10}, {5, 11}};
    const auto it = lines.find(startType);
    return it != lines.end() ? it->second : kOtherEnding;
}

// The next story line. A count past the last line (its records kept by another
// chapter's list while the way back was forgotten) still opens the way back, so
// the screen never keeps the player in.
int storyLine() {
    const int n = Tool::getRecord("tapBird_no", 0);
    if (n == kOilLine) enableToy(Tool::getCavTr("set/info/oil"), true);
    Tool::recordWithLevel("tapBird_no", n + 1, -2);
    if (n < kLastLine) return n;
    Tool::enableObj("set/setBack", true);
    Tool::recordWithLevel("set_back", 1, -1);
    return kLastLine;
}

// The speech stays on screen, its tail under the bird as far as the bubble reaches.
void bubbleUnder(Node* bird) {
    Node* said = Tool::getCavTr("set/lau");
    if (!said) return;
    const float edge = std::max(0.0f, -InputManager::lBound - kBubbleHalf);
    const float x = std::clamp(bird->position().x, -edge, edge);
    Tool::setX(said, x);
    if (Node* tail = said->findChild("tail"))
        Tool::setX(tail, std::clamp(bird->position().x, x - kTailReach, x + kTailReach));
}

void freezeBird(Node* bird, bool frozen) {
    if (frozen)
        engine().tweens().pause(bird);
    else
        engine().tweens().play(bird);
    if (auto* ani = bird->get<Animator>()) ani->enabled = !frozen;
}

}  // namespace

float InputManager::showBirdSaid(int index) {
    Node* said = Tool::getCavTr("set/lau");
    Node* line = said ? said->child(0) : nullptr;
    Text* text = line ? line->get<Text>() : nullptr;
    if (!text) {
        logger().error("err:no bird line");
        return 0;
    }
    engine().localization().bind(*text, "set_" + std::to_string(index));
    line->setActive(true);
    return Game::getText_time(line);
}

void InputManager::tapBird(Node* tr) {
    if (!tr) return;
    freezeBird(tr, true);
    bubbleUnder(tr);
    Tool::enableObj("set/lau", true);
    int index = 0;
    if (Tool::hasRecord("set_back")) {
        const int type = Tool::getRecord("start_type", 0);
        logger().log("type=" + std::to_string(type));
        index = commentLine(type);
    } else {
        index = storyLine();
    }
    const float time = showBirdSaid(index);
    Game::delay_do(
        [ref = NodeRef(tr)] {
            if (Node* bird = ref.get()) freezeBird(bird, false);
            Tool::enableObj("set/lau", false);
        },
        time);
    lockScreen(time, true);
}

void InputManager::tapDifficulty(Node* obj_tr) {
    Node* number = obj_tr ? obj_tr->child(0) : nullptr;
    Node* switchRow = obj_tr ? obj_tr->parent() : nullptr;
    if (!number || !switchRow) return;
    int a = 0;
    try {
        a = std::stoi(number->name());
    } catch (const std::exception&) {
        logger().error("err:level child 0 is not a number: " + obj_tr->path());
        return;
    }
    for (std::size_t i = 0; i < switchRow->childCount(); ++i)
        if (Node* label = switchRow->child(i)->child(0))
            if (auto* t = label->get<Text>()) t->color = static_cast<int>(i) == a ? kChosen : kNotChosen;
    Tool::record("easy", a);
}

}  // namespace tv
