/*
 * Runs the smoker, the insects that follow him and the marks they leave. smoke_l2 walks the smoker
 * in and out and then starts a repeater that calls showBug_l2; each of those insects lights one
 * mark, until the row is nearly full and the repeater is cancelled by its name. removeBian takes
 * the marks away again one tap at a time and records the end. meetBug_l2 is a separate path that
 * leads to rain and death.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "avatars/player.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/level_scope.h"
#include "frame/script_kit.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using namespace kit;

constexpr float kSmokerInX = -4;
constexpr float kSmokerOutX = -20;
constexpr float kSmokerMove = 0.3f;
constexpr float kSmokeAfter = 1;
constexpr float kLeaveAfter = 3;
constexpr float kRepeat = 1;
constexpr float kBugInX = -0.6f;
constexpr float kBugInTime = 2;
constexpr float kBugRest = 0.5f;
constexpr float kBug2InX = -6;
constexpr float kBug2InTime = 4;
constexpr float kBug2Rest = 0.2f;
constexpr float kBugOutX = 13;
constexpr float kBugOutTime = 3;
constexpr float kBug2OutTime = 4;
constexpr float kMeetLock = 1000;
constexpr float kRainAfter = 4;
constexpr float kDieAfter = 14;
constexpr Color kShade{0, 0, 0, 0.3f};
constexpr int kLastMark = 7;
constexpr float kMarkDrop = -35;
constexpr float kMarkDropTime = 0.2f;

constexpr int kSmokeSound = 11;
constexpr int kMarksFullSound = 5;
constexpr int kRainSound = 14;
constexpr int kMarkGoneSound = 16;
constexpr int kMeetSound = 44;

Node* levelObj(const std::string& path) { return Player::own ? Player::own->getLevelObj(path) : nullptr; }

void soundAt(int index) {
    if (Sound::own) Sound::own->soundAt(index, 0.5f, 0, true);
}

void faceForward(Node* n) {
    if (n) n->localScale.x = std::abs(n->localScale.x);
}

// An insect flies in to rest at x `in`, then off to the right and away.
void flyBug(float in, float inTime, float rest, float outTime, bool fillMark) {
    Node* bug = Tool::loadTr("bug1", 'l', true);
    if (!bug) return;
    const NodeRef ref(bug);
    engine().tweens().moveX(bug, in, inTime)->setEase(Ease::Linear).onComplete([ref, rest, outTime, fillMark] {
        // Drops any mirroring by making the x scale positive, before the insect flies on to the
        // right.
        faceForward(ref.get());
        // Lights the first mark that is still off and stops there, so an insect adds at most one;
        // with the row full it adds none.
        if (fillMark)
            if (Node* bians = levelObj("Canvas/bians"))
                for (const auto& mark : bians->children())
                    if (!mark->activeSelf()) {
                        mark->setActive(true);
                        break;
                    }
        Game::delay_do(
            [ref, outTime] {
                Node* b = ref.get();
                if (!b) return;
                engine().tweens().moveX(b, kBugOutX, outTime)->setEase(Ease::Linear).onComplete([ref] {
                    engine().scene().destroy(ref.get());
                });
            },
            rest);
    });
}

}  // namespace

// Does nothing without m0. The smoker slides in for 0.3 s; both delays then count from his
// arrival, smoke after 1 s and leaving after 3.
void Game::smoke_l2() {
    Node* m0 = levelObj("m0");
    if (!m0) return;
    m0->setActive(true);
    const NodeRef ref(m0);
    engine().tweens().moveX(m0, kSmokerInX, kSmokerMove)->setEase(Ease::Linear).onComplete([this, ref] {
        Game::delay_do(
            [ref] {
                if (Node* smoke = ref.get() ? ref->findChild("smoke") : nullptr) smoke->setActive(true);
                soundAt(kSmokeSound);
            },
            kSmokeAfter);
        Game::delay_do(
            [this, ref] {
                Node* smoker = ref.get();
                if (!smoker) return;
                engine().tweens().moveX(smoker, kSmokerOutX, kSmokerMove)->setEase(Ease::Linear).onComplete([this] {
                    Node* lau2 = levelObj("lau2");
                    // If a speech is shown, the first insect waits for as long as it takes;
                    // otherwise the repeater begins at once.
                    const float first = showSaid(lau2, false) ? getSaidTime(lau2, -1) : 0;
                    // showBug_l2 cancels the repeater by this same name, so the two strings must
                    // stay equal.
                    engine().repeaters().repeat(levelScope::owner(), "showBug_l2", first, kRepeat,
                                                [this] { showBug_l2(); });
                });
            },
            kLeaveAfter);
    });
}

void Game::showBug_l2() {
    if (!playing()) {
        engine().repeaters().cancel(levelScope::node(), "showBug_l2");
        return;
    }
    Node* bians = levelObj("Canvas/bians");
    Node* bc = levelObj("Canvas/bc");
    if (!bians) return;
    if (bc) bc->setActive(true);
    const std::size_t n = bians->childCount();
    // Stops at the last mark but one, because an insect sent a second ago needs 2 s to arrive and
    // can still light the last. The test n >= 2 comes first since n is unsigned and n - 2 would
    // wrap round for a shorter row.
    if (n >= 2 && bians->child(n - 2)->activeSelf()) {
        engine().repeaters().cancel(levelScope::node(), "showBug_l2");
        logger().log("cancel create bug");
        InputManager::lockScreen(0, true);
        soundAt(kMarksFullSound);
        if (bc) bc->setActive(false);
        return;
    }
    flyBug(kBugInX, kBugInTime, kBugRest, kBugOutTime, true);
}

// These insects light no mark. The call launches before it checks, so one more sets out on the
// call that cancels the repeater.
void Game::showBug2_l2() {
    flyBug(kBug2InX, kBug2InTime, kBug2Rest, kBug2OutTime, false);
    if (!playing()) engine().repeaters().cancel(levelScope::node(), "showBug2_l2");
}

// Both delays run from the meeting: shade and rain come after 4 s and death after 14, which leaves
// ten seconds of rain. The lock of 1000 outlasts them.
void Game::meetBug_l2() {
    InputManager::lockScreen(kMeetLock, true);
    if (Node* g1 = levelObj("g1")) g1->setActive(false);
    if (Node* bug = levelObj("bug1"))
        if (auto* img = bug->get<Image>()) img->enabled = true;
    soundAt(kMeetSound);
    showSaid(levelObj("lau5"), false);
    Game::delay_do(
        [] {
            if (Node* bc = levelObj("Canvas/bc")) {
                bc->setActive(true);
                if (auto* img = bc->get<Image>()) img->color = kShade;
            }
            soundAt(kRainSound);
            Tool::loadTr("rain", 'l', true);
        },
        kRainAfter);
    Game::delay_do([this] { playerDie(0.5f, "", false); }, kDieAfter);
}

// A tapped mark goes, the ones after it close up; the last one gone ends the swarm.
void Game::removeBian(Node* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    int n = 0;
    // The whole name has to be the number: "3" passes, while "3a" and an empty name end in the
    // error.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || end != name.data() + name.size()) {
        logger().error("err:a mark needs a whole number as its name: " + obj->path());
        return;
    }
    ++n;
    logger().log("tap bian:" + std::to_string(n));
    if (Node* bians = levelObj("Canvas/bians")) {
        // n is already one past the tapped mark: after a tap on "3", marks 4 to 7 move by -35.
        // Marks keep their names, so ones removed earlier are simply not found, and a tap on "7"
        // moves none.
        for (int i = n; i <= kLastMark; ++i)
            if (Node* mark = bians->findChild(std::to_string(i)))
                engine().tweens().localMoveY(mark, kMarkDrop, kMarkDropTime)->setRelative().setEase(Ease::Linear);
        // The tapped mark is still among the children here, so a count of 1 means it is the last.
        if (bians->childCount() == 1) {
            Tool::record("bians", 1);
            if (Node* p0 = levelObj("p0")) p0->setActive(false);
            logger().log("bian eat over");
        }
    }
    // Comes last but for the sound, since the name and the child count above still need the mark.
    engine().scene().destroyNow(obj);
    soundAt(kMarkGoneSound);
}

}  // namespace tv
