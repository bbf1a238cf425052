/*
 * Runs three moving pieces of chapter 3: a lever that swings until it wakes the giant, a skeleton
 * that rises, and a body that lifts the player to the next level. Each entry function starts its
 * tweens and returns; the rest happens in callbacks, which hold nodes as NodeRef because a node
 * may be gone by the time they run. The lever and the body are watched from update callbacks, and
 * each watch ends when the tweens of its own node are killed.
 */
#include <cmath>
#include <memory>

#include "avatars/player.h"
#include "chapters/chapter3/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kArmAfter = 1;
constexpr float kSwingTo = -90;
constexpr float kSwingTime = 2;
constexpr int kWakeAngle = 90;
constexpr int kHeadMark = 4;
constexpr float kSettleTime = 2;
constexpr float kWakeLock = 2;
constexpr float kHeadRise = 2.8f;
constexpr float kHeadRiseTime = 1;
constexpr float kLowerAfter = 0.5f;

constexpr float kSpendAfter = 1.3f;
constexpr float kRiseDelay = 0.3f;
constexpr float kRiseTo = 2.4f;
constexpr float kRiseTime = 3;

constexpr float kForever = 1000000;
constexpr float kMiddle = 0.2f;
constexpr float kAbove = 0.5f;
constexpr float kSlideTime = 1;
constexpr float kLiftLock = 100;
constexpr float kLiftAfterSpeech = 3;
constexpr float kLiftAfterSilence = 1;
constexpr float kLiftBy = 5;
constexpr float kLiftTime = 3;

// The z angle as a whole number of degrees in [0, 360).
int wholeDegrees(float z) {
    // The added 0.1 lets an angle just short of a whole degree count as that degree: 89.95 gives
    // 90. A negative remainder is brought into range: -90 becomes -89.9, then 270.1, and so 270.
    const float a = std::fmod(z + 0.1f, 360.0f);
    return static_cast<int>(a < 0 ? a + 360 : a);
}

// Child 1 of the first child of the lever's sibling "tiles".
Node* giantHead(Node& lever) {
    Node* par = lever.parent();
    Node* tiles = par ? par->findChild("tiles") : nullptr;
    Node* giant = tiles ? tiles->child(0) : nullptr;
    return giant ? giant->child(1) : nullptr;
}

// The giant lifts his head, then head and hand come down: the hand is the lift.
void wakeGiant(Node& lever, Node& head) {
    TweenEngine& tweens = engine().tweens();
    Sound::play("de");
    // This ends the swing together with the update callback that led here, so the giant wakes
    // once. The settling tween has to start after it, or it would be killed too.
    tweens.kill(&lever);
    tweens.rotate(&lever, {0, 0, 0}, kSettleTime)->setEase(Ease::OutElastic);
    InputManager::lockScreen(kWakeLock, true);
    tweens.moveY(&head, kHeadRise, kHeadRiseTime)->setRelative().onComplete([headRef = NodeRef(&head)] {
        Sound::play("de");
        Game::delay_do([headRef] {
            TweenEngine& t = engine().tweens();
            if (Node* h = headRef.get()) t.moveY(h, -kHeadRise, kHeadRiseTime)->setRelative();
            if (Node* body = Tool::getLevel_tr("level3_1/body")) t.moveY(body, -kHeadRise, kHeadRiseTime)->setRelative();
            Sound::play("door");
        }, kLowerAfter);
    });
}

void liftFigure(Node& body) {
    TweenEngine& tweens = engine().tweens();
    // The watch from watchBody_3 has the body as its target, so killing the body's tweens stops
    // it; otherwise this function would run again on the next update with the figure still
    // standing there.
    tweens.kill(&body);
    Node* p = Game::game->player.get();
    if (p) {
        if (auto* rb = p->get<Rigidbody>()) rb->velocity = {};
        tweens.moveX(p, body.position().x + kMiddle, kSlideTime)->setEase(Ease::OutElastic);
    }
    Sound::play("de");
    // The lock of 100 outlasts the longest wait and the ride, 3 and 3 seconds, so the player
    // cannot act before the next level comes.
    InputManager::lockScreen(kLiftLock, true);
    const bool shown = Tool::showSaid("level3_1/lau5", true);
    Game::delay_do([ref = NodeRef(&body)] {
        if (Node* b = ref.get())
            engine().tweens().moveY(b, kLiftBy, kLiftTime)->setRelative().onComplete([] { Game::game->toNextLevel(); });
    }, shown ? kLiftAfterSpeech : kLiftAfterSilence);
}

}  // namespace

void swingLever_3() {
    Node* lever = Tool::getLevel_tr("level3_1/ball");
    if (!lever) return;
    // The flag is shared because both callbacks that use it run after this function has returned.
    auto armed = std::make_shared<bool>(false);
    Game::delay_do([armed] { *armed = true; }, kArmAfter);
    auto& swing = *engine().tweens().rotate(lever, {0, 0, kSwingTo}, kSwingTime);
    swing.setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    swing.onUpdate([armed, ref = NodeRef(lever)] {
        Node* l = ref.get();
        if (!*armed || !l) return;
        Node* head = giantHead(*l);
        // The lever must be between 89.9 and 90.9 degrees, and the head's local x must truncate to
        // 4, so 4.0 and 4.9 both pass but 5.0 does not. An update that steps over that degree
        // misses it, and a later swing tries again.
        if (!head || wholeDegrees(l->localEuler.z) != kWakeAngle ||
            static_cast<int>(head->localPosition.x) != kHeadMark)
            return;
        wakeGiant(*l, *head);
    });
}

void raiseSkeleton_3() {
    Node* skeleton = Tool::getLevel_tr("skelenton");
    if (!skeleton) return;
    const NodeRef ref(skeleton);
    // Spending comes at 1.3 seconds, in the middle of the rise, which begins at 0.3 and ends at
    // 3.3.
    Game::delay_do([ref] { Tool::spend(ref.get()); }, kSpendAfter);
    engine().tweens().moveY(skeleton, kRiseTo, kRiseTime)->setDelay(kRiseDelay).setEase(Ease::OutElastic).onComplete([ref] {
        if (Node* s = ref.get())
            if (Node* tri = s->findChild("downSke_tri")) tri->setActive(true);
    });
}

// An endless tween that moves nothing, only to look at the figure on every update;
// it belongs to the body, so stopping the body's tweens stops it.
void watchBody_3(Node& body) {
    auto& watch = *engine().tweens().value(0, 0, kForever, [](float) {});
    watch.setTarget(&body);
    watch.onUpdate([ref = NodeRef(&body)] {
        Node* b = ref.get();
        Node* p = Game::game ? Game::game->player.get() : nullptr;
        if (!b || !p) return;
        const Vec3 d = p->position() - b->position();
        // The figure has to be within 0.2 of the body's middle on either side and more than 0.5
        // above it, so touching it from the side or from below starts nothing.
        if (std::abs(d.x) <= kMiddle && d.y > kAbove) liftFigure(*b);
    });
}

}  // namespace tv
