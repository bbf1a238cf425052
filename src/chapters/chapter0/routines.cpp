/*
 * Runs three timed scenes of chapter 0 as coroutines: a stretch that darkens as the player walks
 * on, a chicken pacing between a sign and a cup, and a man who speaks and then leaves a choice.
 * The first two loop, one polling at a fixed interval and the other moving once per physics step,
 * and quit when play stops or a node they depend on is gone. man_l0 runs straight through its
 * waits. Nodes kept across a wait are held as NodeRefs, because the level can change meanwhile.
 */
#include <cmath>
#include <string>

#include "avatars/player.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/script_kit.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using namespace kit;

constexpr float kHellStep = 0.1f;
// From 0 it takes 57 steps of holding Right, about 5.7 seconds, to reach the cap. The limit is
// tested before adding, so the last step goes from 0.896 to 0.912.
constexpr float kHellAlphaStep = 0.016f;
constexpr float kHellAlphaMax = 0.9f;
constexpr float kHellSignReach = 1;
constexpr float kHellLock = 1000;

constexpr float kChickenSpeed = 0.09f;
constexpr float kChickenNear = 1.2f;
constexpr float kChickenTurnBack = 0.5f;
constexpr float kChickenSaidSpan = 6;
constexpr float kCupSpendDelay = 0.5f;

constexpr float kManLock = 1000;
constexpr float kManTextFade = 0.5f;
constexpr float kManFade = 0.3f;

void fadeTo(const NodeRef& ref, float alpha, float t) {
    if (Node* n = ref.get()) engine().tweens().fade(n, alpha, t);
}

// A spent cup keeps its one mark, so the way out still finds "level0_1/cup_".
void spendOnce(Node* obj) {
    if (obj && !obj->name().ends_with('_')) Tool::spend(obj);
}

// The chicken turns; its speech stays readable on the same side.
void face(Node& chicken, int dir) {
    const float d = static_cast<float>(dir);
    chicken.localScale = {d, 1, chicken.localScale.z};
    if (Node* speech = chicken.child(0)) {
        speech->localScale.x = d;
        // The parent's scale multiplies this: with dir -1 an offset of 0.8 becomes -0.8 and shows
        // at +0.8, the same side as before. The abs keeps repeated calls with the same dir from
        // flipping it.
        speech->localPosition.x = std::abs(speech->localPosition.x) * d;
    }
}

// The sign has come into view: it swells and shrinks away, and the floor gives.
void hellFalls(Node& text) {
    if (Sound::own) Sound::own->soundAt("die_text", 0.5f, 1, true);
    TweenEngine& tweens = engine().tweens();
    const Vec3 s = text.localScale;
    auto seq = tweens.sequence();
    seq->append(tweens.scale(&text, {2 * s.x, 2 * s.y, s.z}, 0.2f));
    seq->append(tweens.scale(&text, s, 1)->setEase(Ease::OutElastic));
    seq->appendCallback([ref = NodeRef(&text)] {
        if (Node* t = ref.get()) t->setActive(false);
    });
    // The floor opens at once, while the sign is still swelling; the sign itself is hidden 1.2
    // later.
    if (Node* ground = Tool::getLevel_tr("level0_2/ground1"))
        if (auto* box = ground->get<BoxCollider>()) box->enabled = false;
    InputManager::lockScreen(kHellLock, true);
}

}  // namespace

Routine GameEvent::hell_l0() {
    Node* p10 = Tool::getLevel_tr("level0_2/p10");
    const NodeRef western(Tool::getLevel_tr("western"));
    const NodeRef dieText(Tool::getLevel_tr("level0_2/texts/text11"));
    if (!p10 || !western || !dieText) co_return;
    const float start_x = p10->position().x - 1;
    western->setActive(true);
    Tool::toCam_x(western.get());
    float a = 0;
    for (;;) {
        if (!playing() || !western || !dieText || !Player::own) co_return;
        const ViewMapping view = engine().view();
        const float edge = view.camera.x + view.halfWidth();
        // With the camera at 10 and a half width of 8 the edge is 18, so a sign at 17 or further
        // left sets off the fall.
        if (edge - dieText->position().x >= kHellSignReach) {
            hellFalls(*dieText.get());
            co_return;
        }
        if (Player::own->node()->position().x > start_x) {
            if (Left::isDown && a > 0) a -= kHellAlphaStep;
            if (Right::isDown && a < kHellAlphaMax) a += kHellAlphaStep;
            if (auto* img = western->get<Image>()) img->color = {0, 0, 0, a};
        } else {
            // Only the count starts over; the picture stays dark until the player walks on.
            a = 0;
        }
        co_await wait(kHellStep);
    }
}

Routine GameEvent::chicket_0() {
    Node* chickets = Tool::getLevel_tr("level0_1/chickets");
    const NodeRef cup(Tool::getLevel_tr("level0_1/cup"));
    Node* sign = Tool::getLevel_tr("sign0");
    if (!chickets || !cup || !sign) co_return;
    // Its local place under "chickets" is kept, so the container sets the walking height.
    const NodeRef self(Tool::loadTr("chicket", 'l', true));
    if (!self) co_return;
    self->setParent(chickets, false);
    const float start_x = sign->position().x + 1;
    Tool::setX(self.get(), start_x);
    int dir = 1;
    bool turned = false;
    float end_x = cup->position().x;
    // Fixed here from the cup's first place: with the cup at 10 the speech goes off at 4, even
    // after end_x moves.
    const float said_x = end_x - kChickenSaidSpan;
    for (;;) {
        Node* chicken = self.get();
        if (!chicken || !playing()) co_return;
        // Under any other tag the chicken stands still, but the loop keeps running and it walks on
        // once the tag is back.
        if (chicken->tag == "Untagged") {
            Tool::setX(chicken, chicken->position().x + kChickenSpeed * static_cast<float>(dir));
            const float x = chicken->position().x;
            if (Node* c = cup.get(); c && c->position().y < 0) {
                if (c->position().x - x <= kChickenNear) {
                    Game::delay_do([cup] { spendOnce(cup.get()); }, kCupSpendDelay);
                    co_return;
                }
                if (!turned) {
                    // A cup at 10 moves the turning point to 8.3, short of the 8.8 where it counts
                    // as reached, so a chicken that was further back when the cup fell turns away
                    // before it.
                    end_x = c->position().x - kChickenNear - kChickenTurnBack;
                    turned = true;
                }
            }
            Node* speech = chicken->child(0);
            // A chicken caught beyond the shortened end comes here on several steps in a row;
            // setting dir to -1 rather than negating it keeps it walking back.
            if (x >= end_x) {
                dir = -1;
                face(*chicken, dir);
            }
            if (x <= start_x) {
                dir = 1;
                face(*chicken, dir);
                if (speech) speech->setActive(true);
            }
            if (x >= said_x && speech) speech->setActive(false);
        }
        co_await nextPhysicsStep();
    }
}

Routine GameEvent::man_l0() {
    InputManager::lockScreen(kManLock, true);
    const NodeRef thought(Tool::getLevel_tr("text/thought"));
    const NodeRef text0(Tool::getLevel_tr("text/0"));
    const NodeRef text1(Tool::getLevel_tr("text/1"));
    const NodeRef lau(Tool::getLevel_tr("lau"));
    const NodeRef choose(Tool::getLevel_tr("choose"));
    const NodeRef man(Tool::getLevel_tr("man"));
    if (choose && choose->childCount() > 0) Tool::toFocus(choose->child(0));
    // The figure's thought: both lines on its cloud, which comes and goes with them.
    fadeTo(thought, 1, kManTextFade);
    fadeTo(text0, 1, kManTextFade);
    co_await wait(2);
    fadeTo(text1, 1, kManTextFade);
    co_await wait(2);
    fadeTo(thought, 0, kManTextFade);
    fadeTo(text0, 0, kManTextFade);
    fadeTo(text1, 0, kManTextFade);
    co_await wait(1);
    // Stays 0 when there is no lau, so the scene goes straight on to the man leaving.
    float reading = 0;
    if (Node* l = lau.get()) {
        l->setActive(true);
        reading = Game::getText_time(l->child(0));
    }
    co_await wait(reading);
    if (Node* m = man.get()) {
        engine().tweens().fade(m, 0, kManFade)->onComplete([man] {
            if (Node* gone = man.get()) gone->setActive(false);
        });
        // Off at once, while the picture still takes 0.3 to fade, so contact with him ends before
        // he is out of sight.
        if (auto* box = m->get<BoxCollider>()) box->enabled = false;
    }
    if (Node* l = lau.get()) l->setActive(false);
    if (Node* c = choose.get()) c->setActive(true);
    // Only the choice is left to take: the control buttons stay hidden.
    InputManager::lockScreen(0, false);
}

}  // namespace tv
