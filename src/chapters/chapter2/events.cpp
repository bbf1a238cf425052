/*
 * Two step-by-step routines drive the stone puzzles here. One counts how long the figure keeps
 * pushing back at a knife and then opens the stone; the other drags a block along with the figure
 * until it has rested on a mark. A rested block starts a chain of tweens and delays: mark, sword,
 * sinking stone, flying knife. Nodes are held across waits as NodeRef and looked up again at each
 * stage, since any of them may be destroyed in between, and most stages also stop once play has
 * ended.
 */
#include <cmath>
#include <cstdint>

#include "avatars/player.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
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

// Steps in a row, not a total: a single step that fails the test in g7_2 starts the count over.
constexpr int kPushSteps = 100;
constexpr float kPushReach = 0.99f;
constexpr float kFade = 1;
constexpr float kBlackAlpha = 0.7f;

constexpr float kMarkX = 0.05f;
constexpr float kMarkY = 0.15f;
constexpr std::int64_t kHoldSeconds = 2;
constexpr float kAcceptLock = 1000;
constexpr float kSwell = 1.2f;
constexpr float kSwellTime = 0.2f;
constexpr float kSettleTime = 1;
constexpr float kSwordFade = 0.3f;
constexpr float kSwordArm = 0.5f;
constexpr float kStoneWait = 1;
constexpr float kStoneDrop = 10;
constexpr float kStoneTime = 1;
constexpr float kKnifeWait = 0.5f;
constexpr float kKnifeFlight = -16;
constexpr float kKnifeTime = 1;

Node* figure() { return Player::own ? Player::own->node() : nullptr; }

// Walking left in the world, whichever way the controls are turned.
bool pushingBack() {
    // With playerDir at -1 the controls are mirrored, so it is the right button that walks the
    // figure left. Without a player the direction counts as 1.
    const int dir = Player::own ? Player::own->playerDir : 1;
    return (dir == 1 && Left::isDown) || (dir == -1 && Right::isDown);
}

void openStone() {
    for (const char* name : {"~", "grass"}) Tool::fadeShow(Tool::getLevel_tr(name), kFade);
    if (Node* black = Tool::getLevel_tr("black")) {
        black->setActive(true);
        engine().tweens().fade(black, kBlackAlpha, kFade);
    }
    for (const char* name : {"g7", "v"}) Tool::fadeDie(Tool::getLevel_tr(name), kFade);
    Sound::play("stone_open");
}

// The clock is read in whole numbers, so a hold begun late in tick 10 passes as soon as it reads
// 12: the real wait lies between one and two ticks.
std::int64_t wholeSecond() { return engine().wallClock().now(); }

// Called from a delay at the end of acceptBlock, so play may have ended by then and is checked
// first.
void flyKnife() {
    if (!playing()) return;
    Node* knifes = Tool::getLevel_tr("knifes");
    if (!knifes) return;
    knifes->setActive(true);
    if (Node* knife = knifes->child(0)) {
        // The flight is relative, 16 to the left of wherever the knife hangs, and the knife is
        // destroyed when it lands.
        engine().tweens().moveX(knife, kKnifeFlight, kKnifeTime)->setRelative().onComplete([ref = NodeRef(knife)] {
            engine().scene().destroy(ref.get());
        });
    }
    Sound::play("knife");
    // This is the name setUpChapter2 looks for when it chooses to start past the stone.
    Tool::recordWithLevel("knife", 1, -2);
}

// The mark turns red, a sword grows out of the stone and the stone sinks.
void acceptBlock() {
    // The sword is the first child of the stone g5. Without it the chain ends after the mark has
    // swelled, and the stone stays.
    Node* g5 = Tool::getLevel_tr("g5");
    Node* sword1 = g5 ? g5->child(0) : nullptr;
    Node* x2 = Tool::getLevel_tr("x2");
    if (!x2) return;
    x2->setActive(true);
    if (auto* img = x2->get<Image>()) img->color = {1, 0, 0, 1};
    Sound::play("xi");
    TweenEngine& tweens = engine().tweens();
    // Only z is taken from the old scale; x and y go to 1.2 and settle at 1 whatever they were.
    const Vec3 s = x2->localScale;
    const NodeRef x2Ref(x2), swordRef(sword1), stoneRef(g5);
    auto seq = tweens.sequence();
    seq->append(tweens.scale(x2, {kSwell, kSwell, s.z}, kSwellTime));
    seq->append(tweens.scale(x2, {1, 1, s.z}, kSettleTime)->setEase(Ease::OutElastic));
    // Runs 1.2 s in, after swelling (0.2) and settling (1). From here the sword fades in for 0.3,
    // the stone waits 1.5, sinks for 1 and the knife follows 0.5 later, 4.5 s after the block was
    // accepted.
    seq->appendCallback([x2Ref, swordRef, stoneRef] {
        Node* sword = swordRef.get();
        if (!sword) return;
        sword->setActive(true);
        engine().tweens().fade(sword, 1, kSwordFade)->onComplete([x2Ref, swordRef, stoneRef] {
            Sound::play("out_sword");
            // Both delays count from the end of the fade: the sword's collider wakes at 0.5 s, the
            // stone starts to sink at 1.5 s.
            Game::delay_do(
                [swordRef] {
                    if (Node* sw = swordRef.get())
                        if (auto* box = sw->get<BoxCollider>()) box->enabled = true;
                },
                kSwordArm);
            Game::delay_do(
                [x2Ref, swordRef, stoneRef] {
                    if (!playing()) return;
                    // The mark is hung on the sword, itself a child of the stone, so that all
                    // three sink together.
                    if (Node* x = x2Ref.get(); x && swordRef.get()) x->setParent(swordRef.get(), true);
                    Node* stone = stoneRef.get();
                    if (!stone) return;
                    engine().tweens().moveY(stone, -kStoneDrop, kStoneTime)->setRelative().onComplete([stoneRef] {
                        engine().scene().destroy(stoneRef.get());
                        Game::delay_do(flyKnife, kKnifeWait);
                    });
                },
                kSwordArm + kStoneWait);
        });
    });
}

}  // namespace

// Waits for a hundred physics steps in a row in which the figure walks left within reach of
// knife2, then opens the stone once and ends.
Routine GameEvent::g7_2() {
    logger().log("start g7_2");
    const NodeRef knife(Tool::getLevel_tr("knifes/knife2"));
    int count = 0;
    for (;;) {
        co_await nextPhysicsStep();
        if (!playing()) co_return;
        Node* p = figure();
        // The zero vector for a missing node would pass as in reach, which is why the test below
        // asks for both nodes again.
        const Vec3 d = p && knife ? knife->position() - p->position() : Vec3{};
        // A step out of reach breaks the push as surely as letting go.
        if (p && knife && pushingBack() && std::hypot(d.x, d.y) <= kPushReach) {
            if (++count >= kPushSteps) {
                openStone();
                co_return;
            }
        } else {
            count = 0;
        }
    }
}

// Carries the block x0 by the figure's own movement and ends when it has stayed on the mark x1
// long enough, or when a node is gone or play is over.
Routine GameEvent::x0Move_2() {
    const NodeRef x0(Tool::getLevel_tr("x0"));
    Node* x1 = Tool::getLevel_tr("x1");
    Node* p = figure();
    if (!x0 || !x1 || !p) co_return;
    // The mark's place is copied once; the loop doesn't need x1 again until it is destroyed.
    const Vec3 mark = x1->position();
    const NodeRef self(p);
    Vec3 last = p->position();
    std::int64_t held_since = wholeSecond();
    for (;;) {
        Node* block = x0.get();
        Node* player = self.get();
        if (!block || !player || !playing()) co_return;
        const Vec3 now = player->position();
        // Moves by the difference since the last pass, so the gap between the two stays: a figure
        // going from x 1.0 to 1.3 takes a block at 4.0 to 4.3.
        block->setPosition(block->position() + (now - last));
        const Vec3 at = block->position();
        // The tolerance is tighter sideways than in height: with the mark at x 3, a block at 3.04
        // counts and one at 3.06 doesn't.
        if (std::abs(at.x - mark.x) <= kMarkX && std::abs(at.y - mark.y) <= kMarkY) {
            if (wholeSecond() - held_since >= kHoldSeconds) {
                InputManager::lockScreen(kAcceptLock, true);
                if (Player::own) Player::own->playerDir = 1;
                engine().scene().destroy(block);
                engine().scene().destroy(Tool::getLevel_tr("x1"));
                acceptBlock();
                co_return;
            }
        } else {
            // Off the mark the start of the hold moves along with the clock, so only an unbroken
            // stay adds up.
            held_since = wholeSecond();
        }
        last = now;
        // The two waits in turn put each pass in a physics step that follows a finished frame.
        co_await endOfFrame();
        co_await nextPhysicsStep();
    }
}

}  // namespace tv
