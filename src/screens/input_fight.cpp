/*
 * Plays out the prologue's choice between attacking and defending. fight() and def() find the
 * scene and pick the long story version while the record for that choice is absent, or a shorter
 * repeat once it exists. Each version is a timeline whose callbacks hold NodeRefs rather than raw
 * pointers, since they run after the call that built them has returned. The player's man falls in
 * all four; a first try goes on through endingText and nextScene to another Gui scene, while a
 * repeat stops at the button that offerReFight shows.
 */
#include <functional>
#include <utility>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "screens/prologue_parts.h"

namespace tv {

namespace {

using prologue::fade;
using prologue::part;
using prologue::play;

constexpr float kStep = 0.5f;
constexpr Vec3 kFireFromHand{1.5f, 0.3f, 0};
constexpr float kFireX = -0.5f;
constexpr float kWaterX = 0.5f;
constexpr float kClash = 1;
constexpr float kFireOut = 0.3f;
constexpr float kWaterRush = 0.5f;
constexpr float kFallFirst = 0.5f;
constexpr float kFall = 1;
constexpr float kBeforeInfo = 1.5f;
constexpr float kInfoStay = 2.5f;
constexpr float kBeforeEnding = 2.5f;
constexpr float kEndingFadeFight = 0.5f;
constexpr float kEndingFadeDef = 1;
constexpr float kHeadlineStay = 2;
constexpr float kHeadlineOut = 0.3f;
constexpr float kLaterFireOutDelay = 1;
constexpr float kLaterCross = 2;

constexpr float kShieldY = -1.5f;
constexpr float kShieldDrop = 0.5f;
constexpr float kBeamReach = 2;
constexpr float kBeamTime = 0.5f;
constexpr float kLaterSecondBeam = 1;
constexpr float kBeforeBeam = 1.5f;
constexpr float kBlockedStay = 4;
constexpr float kSecondBeamAfter = 5;

// The player's man falls: a cry, and his picture and number fade out.
void manFalls(Node* man0, float t, std::function<void()> then = {}) {
    play("manDie");
    if (!man0) return;
    fade(man0->child(0), 0, t);
    // The callback hangs on this fade, so it runs t seconds after the cry. With a null man0 the
    // cry still sounds, but the callback does not run.
    auto out = engine().tweens().fade(man0, 0, t);
    if (then) out->onComplete(std::move(then));
}

void putMan0Pose(Node* flash) {
    if (Node* bts = part(flash, "bts")) bts->setActive(false);
    Tool::change_img(part(flash, "man0"), "flash_man02");
}

// The fire leaves the man's hand.
void castFire(Node* flash) {
    Node* fire = part(flash, "fire");
    Node* man0 = part(flash, "man0");
    if (!fire || !man0) return;
    // The start is taken from where the man stands now: with him at x = -4 the fire appears at x =
    // -2.5. It is placed before it is shown, so it does not flash up at its old spot.
    fire->setPosition(man0->position() + kFireFromHand);
    fire->setActive(true);
    play("fight");
}

// The next scene of the story, once this one has told its end.
void nextScene(const NodeRef& flash, void (Gui::*show)()) {
    // This runs after a delay. If the scene has gone meanwhile, the next one is not opened.
    if (!flash.get()) return;
    Tool::reName_removed(flash.get(), true);
    if (Gui::own) (Gui::own->*show)();
    Tool::hideBc_line(0);
}

// The end card: image and headline fade in, the headline goes, the story line
// types itself out, and the next scene follows once it has been read.
void endingText(Node* flash, float fadeIn, void (Gui::*next)()) {
    Node* end = part(flash, "endText");
    Node* headline = end ? end->child(0) : nullptr;
    Node* story = end ? end->child(1) : nullptr;
    if (!end || !headline || !story) return;
    end->setActive(true);
    TweenEngine& tweens = engine().tweens();
    // With fadeIn at 0.5 s, the story line starts after 0.5 + 2 + 0.3 = 2.8 s.
    auto seq = prologue::timeline(flash);
    seq->append(tweens.fade(end, 1, fadeIn));
    seq->join(tweens.fade(headline, 1, fadeIn));
    seq->appendInterval(kHeadlineStay);
    seq->append(tweens.fade(headline, 0, kHeadlineOut));
    seq->appendCallback([scene = NodeRef(flash), text = NodeRef(story), next] {
        if (!text.get() || !Game::game) return;
        Game::game->showText(text.get(), true, nullptr);
        // showText_time is read after showText has started this line, and the next scene waits
        // that long.
        Game::delay_do([scene, next] { nextScene(scene, next); }, Game::game->showText_time);
    });
}

// A later try has no story to tell: it ends on the button that fights again.
void offerReFight(Node* flash) {
    Node* card = part(flash, "endText1");
    if (!card) return;
    card->setActive(true);
    Node* again = card->findChild("reFight");
    Tool::toFocus(again);
    Tool::addBt_act(again);
    prologue::backdrop(flash, "=");
}

void firstFight(Node* flash) {
    // Recorded at the start rather than at the end, so fight() takes the repeat from here on as
    // long as the record stands, even if this run is cut short.
    Tool::recordWithLevel("fight", 1, -2);
    const NodeRef scene(flash);
    auto seq = prologue::timeline(flash);
    seq->appendInterval(kStep);
    seq->appendCallback([scene] { putMan0Pose(scene.get()); });
    seq->appendInterval(kStep);
    seq->appendCallback([scene] {
        Node* f = scene.get();
        castFire(f);
        TweenEngine& tweens = engine().tweens();
        tweens.moveX(part(f, "fire"), kFireX, kClash);
        tweens.moveX(part(f, "water"), kWaterX, kClash);
    });
    // Appended callbacks take no time, so this one runs straight after the one above, 1 s into the
    // timeline. The fire fades within the first 0.3 s of its move, and the water reaches the man
    // at 1.5 s.
    seq->appendCallback([scene] {
        Node* f = scene.get();
        Node* water = part(f, "water");
        Node* man0 = part(f, "man0");
        if (!water || !man0) return;
        TweenEngine& tweens = engine().tweens();
        fade(part(f, "fire"), 0, kFireOut);
        // The rush takes over from the clash, so the water never drifts back.
        tweens.kill(water);
        tweens.moveX(water, man0->position().x, kWaterRush)->onComplete([man = NodeRef(man0)] {
            manFalls(man.get(), kFallFirst);
        });
    });
    seq->appendInterval(kBeforeInfo);
    seq->appendCallback([scene] {
        Node* f = scene.get();
        if (Node* info = part(f, "info1")) {
            info->setActive(true);
            // The info opens at 2.5 s and stays 2.5 s, so it closes at 5 s, just as the ending
            // begins. Changing kInfoStay or kBeforeEnding alone makes them overlap or leaves a
            // gap.
            Game::delay_do(
                [ref = NodeRef(info)] {
                    if (Node* i = ref.get()) i->setActive(false);
                },
                kInfoStay);
        }
        prologue::backdrop(f, "+");
    });
    seq->appendInterval(kBeforeEnding);
    seq->appendCallback([scene] {
        prologue::backdrop(scene.get(), "=");
        endingText(scene.get(), kEndingFadeFight, &Gui::showFlash1_1);
    });
}

void laterFight(Node* flash) {
    const NodeRef scene(flash);
    auto seq = prologue::timeline(flash);
    seq->appendInterval(kStep);
    seq->appendCallback([scene] { putMan0Pose(scene.get()); });
    seq->appendInterval(kStep);
    seq->appendCallback([scene] {
        Node* f = scene.get();
        Node* fire = part(f, "fire");
        Node* water = part(f, "water");
        Node* man0 = part(f, "man0");
        Node* man1 = part(f, "man1");
        // All four parts are checked before castFire, so a missing one leaves the clash unstarted
        // instead of half played.
        if (!fire || !water || !man0 || !man1) return;
        castFire(f);
        water->setActive(true);
        TweenEngine& tweens = engine().tweens();
        // The fire waits 1 s, then fades in 0.3 s. It is gone 1.3 s into its 2 s crossing, before
        // it gets to man1, while the water goes all the way.
        tweens.fade(fire, 0, kFireOut)->setDelay(kLaterFireOutDelay);
        tweens.moveX(fire, man1->position().x, kLaterCross);
        tweens.moveX(water, man0->position().x, kLaterCross)->onComplete([scene, man = NodeRef(man0)] {
            manFalls(man.get(), kFall, [scene] { offerReFight(scene.get()); });
        });
    });
}

// The shield falls in front of the player's man and shakes the ground.
void dropShield(Node* flash) {
    Node* shield = part(flash, "defense");
    if (!shield) return;
    // Sound and shake wait for the landing. Only y is moved, so the shield's x is already final
    // while it falls, and beamStop may read it at any moment.
    engine().tweens().moveY(shield, kShieldY, kShieldDrop)->setEase(Ease::InSine).onComplete([] {
        play("fall", 0.5f, 1);
        if (Node* cam = Tool::camera()) engine().tweens().shakePosition(cam, 0.2f, 0.2f, 2, 90, true);
    });
}

// Where the first beam is held up: 2 units to the right of the shield. A shield at x = -3 stops it
// at x = -1; without a shield the stop is x = 2.
float beamStop(Node* flash) {
    Node* shield = part(flash, "defense");
    return shield ? shield->position().x + kBeamReach : kBeamReach;
}

void firstDefence(Node* flash) {
    Tool::recordWithLevel("def", 1, -2);
    const NodeRef scene(flash);
    auto seq = prologue::timeline(flash);
    seq->appendInterval(kBeforeBeam);
    seq->appendCallback([scene] {
        Node* f = scene.get();
        Node* line = part(f, "line");
        if (!line) return;
        line->setActive(true);
        // This move runs beside the timeline, not in it, so its 0.5 s does not delay what follows.
        // The beam starts at 1.5 s and is stopped at 2 s, and the info it opens stays until 6 s.
        engine().tweens().moveX(line, beamStop(f), kBeamTime)->onComplete([scene] {
            Node* s = scene.get();
            Node* info = part(s, "info1");
            if (info) info->setActive(true);
            play("flash0");
            prologue::backdrop(s, "+");
            Game::delay_do(
                [ref = NodeRef(info)] {
                    if (Node* i = ref.get()) i->setActive(false);
                    Tool::hideBc_line(0);
                },
                kBlockedStay);
        });
    });
    // Counted from the first beam's start: the second comes at 1.5 + 5 = 6.5 s, half a second
    // after the info has closed. It hits at 7 s, the man has faded by 8 s and the ending starts at
    // 9 s.
    seq->appendInterval(kSecondBeamAfter);
    seq->appendCallback([scene] {
        Node* f = scene.get();
        Node* line1 = part(f, "line1");
        Node* man0 = part(f, "man0");
        if (!line1 || !man0) return;
        line1->setActive(true);
        engine().tweens().moveX(line1, man0->position().x, kBeamTime)->onComplete([man = NodeRef(man0)] {
            manFalls(man.get(), kFall);
        });
    });
    seq->appendInterval(kBeforeEnding);
    seq->appendCallback([scene] {
        prologue::backdrop(scene.get(), "=");
        endingText(scene.get(), kEndingFadeDef, &Gui::showFlash1_2);
    });
}

void laterDefence(Node* flash) {
    Node* line = part(flash, "line");
    Node* line1 = part(flash, "line1");
    Node* man0 = part(flash, "man0");
    // The parts are checked here, not in the callbacks, because the moves below are built at once
    // and need their nodes and target positions now.
    if (!line || !line1 || !man0) return;
    TweenEngine& tweens = engine().tweens();
    const NodeRef scene(flash);
    auto seq = prologue::timeline(flash);
    seq->appendInterval(kBeforeBeam);
    seq->appendCallback([l = NodeRef(line)] {
        if (Node* n = l.get()) n->setActive(true);
    });
    // Appended, unlike the beams of the first defence, so each step waits for the one before: the
    // first beam stops at 2 s, the second hits at 3 s, and the button to fight again comes at 4 s,
    // when the man has faded.
    seq->append(tweens.moveX(line, beamStop(flash), kBeamTime));
    seq->appendCallback([l = NodeRef(line1)] {
        if (Node* n = l.get()) n->setActive(true);
    });
    seq->append(tweens.moveX(line1, man0->position().x, kLaterSecondBeam));
    seq->appendCallback([scene, man = NodeRef(man0)] {
        manFalls(man.get(), kFall, [scene] { offerReFight(scene.get()); });
    });
}

}  // namespace

void InputManager::fight() {
    play("de");
    Node* flash = Tool::getFlash_tr();
    if (!flash) {
        logger().error("err:fight without a prologue scene");
        return;
    }
    // The buttons are still up here; both versions hide them half a second later, through
    // putMan0Pose.
    if (Tool::hasRecord("fight"))
        laterFight(flash);
    else
        firstFight(flash);
}

void InputManager::def() {
    play("puch");
    Node* flash = Tool::getFlash_tr();
    if (!flash) {
        logger().error("err:def without a prologue scene");
        return;
    }
    if (Node* bts = part(flash, "bts")) bts->setActive(false);
    // Dropped before either version starts its timeline: the fall takes 0.5 s and the first beam
    // waits 1.5 s, so the shield stands in time. A shorter kBeforeBeam must stay above
    // kShieldDrop.
    dropShield(flash);
    if (Tool::hasRecord("def"))
        laterDefence(flash);
    else
        firstDefence(flash);
}

}  // namespace tv
