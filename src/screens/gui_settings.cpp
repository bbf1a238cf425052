#include <array>
#include <string>
#include <string_view>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "screens/settings_toys.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr std::array<std::string_view, 8> kToys{"set_bird", "sound1", "sound0", "info/oil",
                                                "info/clear", "setBack", "china", "english"};
constexpr float kBirdOut = 3;        // the bird turns this far beyond the screen's edges
constexpr float kBirdFlight = 3;     // seconds for one crossing
constexpr float kBirdTurn = 0.3f;    // how close to an end the bird turns round
constexpr float kBirdScale = 0.7f;
constexpr float kClearDown = -1.8f;  // where the oiled clear button rests
constexpr int kRainMin = 5, kRainMax = 12;

// Faces the way it flies: left near the right end, right near the left end.
void turnBird(Node* bird, float left) {
    const float x = bird->position().x;
    const float z = bird->localScale.z;
    if (x >= -kBirdTurn - left)
        bird->localScale = {-kBirdScale, kBirdScale, z};
    else if (x <= left + kBirdTurn)
        bird->localScale = {kBirdScale, kBirdScale, z};
}

void flyBird(Node* bird) {
    if (!bird) return;
    TweenEngine& tweens = engine().tweens();
    tweens.kill(bird);
    const float left = InputManager::lBound - kBirdOut;
    Tool::setX(bird, left);
    tweens.moveX(bird, -left, kBirdFlight)
        ->setEase(Ease::Linear)
        .setLoops(-1, LoopType::Yoyo)
        .onUpdate([ref = NodeRef(bird), left] {
            if (Node* b = ref.get()) turnBird(b, left);
        });
}

void setLabel(Node* owner, const std::string& text) {
    if (Node* label = owner ? owner->child(0) : nullptr)
        if (auto* t = label->get<Text>()) t->text = text;
}

// The difficulty the player chose last time is the one lit.
void showDifficulty(Node* set) {
    Node* levels = set->findChild("levels");
    if (!levels || levels->childCount() == 0) return;
    const int easy = Tool::getRecord("easy", 0);
    if (Node* chosen = levels->child(static_cast<std::size_t>(easy))) InputManager::tapDifficulty(chosen);
}

void rainLater() {
    logger().log("into rain");
    const int wait = engine().random().range(kRainMin, kRainMax + 1);
    Game::delay_do(
        [] {
            Node* set = Tool::getCavTr("set");
            if (set && set->activeInHierarchy() && GameEvent::instance) GameEvent::instance->rain_0();
        },
        static_cast<float>(wait));
}

// The fish the rain left behind; one copy, however often the screen opens.
void addFish(Node* set) {
    if (set->findChild("set_fishs")) return;
    Node* fishs = Tool::loadTr("set_fishs", 'c', true);
    if (!fishs) return;
    fishs->setParent(set, false);
    Tool::addBt_act(fishs->child(0));
    logger().log("add fish");
}

}  // namespace

void Gui::showSet() {
    const bool fresh = Tool::getCavTr("set") == nullptr;
    Node* set = Tool::loadTr("set", 'c', false);
    if (!set) return;
    set->setAsLastSibling();
    set->setActive(true);
    hideStart(0);
    if (fresh)
        for (std::string_view toy : kToys) Tool::addBt_act(set->find(toy));

    Node* back = set->findChild("setBack");
    Node* info = set->findChild("info");
    Tool::setX(back, -0.5f - InputManager::lBound);
    Tool::setX(info, -0.2f - InputManager::lBound);
    flyBird(set->findChild("set_bird"));

    if (Tool::hasRecord("set_back") && back) {
        back->setActive(true);
        setLabel(back, "x");
    }
    // A first launch has no setting yet, and its sound is on.
    const bool soundOn = Sound::getSound() != -1;
    Tool::enableObj("set/sound1", soundOn);
    Tool::enableObj("set/sound0", !soundOn);

    Node* clear = set->find("info/clear");
    if (Tool::hasRecord("oil")) {
        Tool::setY(clear, kClearDown);
        enableToy(clear, true);
    } else if (Tool::hasRecord("set_back")) {
        enableToy(set->find("info/oil"), true);
    }
    if (Tool::hasRecord("contin_-1") && clear) clear->setActive(false);
    showDifficulty(set);

    if (Tool::hasRecord("sea") && !Tool::hasRecord("rain")) rainLater();
    if (Tool::hasRecord("rain") && !Tool::hasRecord("fish")) addFish(set);
}

void Gui::hideSet() { Tool::enableObj("set", false); }

}  // namespace tv
