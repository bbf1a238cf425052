/*
 * Runs a cycle of landing, sitting and climbing, driven by collisions with the bar. A landing
 * spends the bar, pushes it down, lets it bounce halfway back, then freezes the gorilla until a
 * delayed climb; at the top the names "p0" and "bar" are restored so the cycle can start again.
 * Triggers handle the deaths apart from that cycle. The delayed steps check that the game is still
 * playing and that their nodes still exist.
 */
#include "creatures/gorillas.h"

#include <map>
#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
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

constexpr float kStepPerHit = 0.15f;
constexpr float kThirdStep = 0.9f;
constexpr float kBarGone = -3.3f;
constexpr float kBarFallY = -20;
constexpr float kTreeTop = 5;
constexpr float kSitTime = 3;
constexpr float kCameraUpFrom = 4;

// Sat on the bar: it stays put until it climbs.
void stopOnBar(Node* gorilla) {
    // A null gorilla yields a null body, so the one check below covers both cases.
    Rigidbody* body = gorilla ? gorilla->get<Rigidbody>() : nullptr;
    if (!body) {
        logger().log("gro aleady die,rigid=null");
        return;
    }
    body->setType(BodyType::Kinematic);
    body->gravityScale = 0;
    body->velocity = {};
}

// Back in the tree: the trigger below is armed again and the bar takes its name back.
void backInTree(NodeRef bar) {
    if (Node* p0 = Tool::getLevel_tr("p0")) {
        p0->setName("p0");
        p0->setActive(true);
    }
    // hitBar is reached only through the exact name "bar", so without this the next landing would
    // do nothing.
    if (Node* b = bar.get()) b->setName("bar");
    Node* p = Game::game ? Game::game->player.get() : nullptr;
    if (p && p->position().y >= kCameraUpFrom) {
        if (Node* cam = Tool::camera()) engine().tweens().moveY(cam, kTreeTop, 1);
        InputManager::lockScreen(1, true);
    }
}

}  // namespace

void Gorillas::describe(FieldVisitor& v) { v.field("toBar_no", toBar_no); }

// Landings 1, 2 and 3 give 0.15, 0.3 and 0.9; a fourth falls back to the product and gives 0.6.
float Gorillas::barStep(int n) { return n == 3 ? kThirdStep : kStepPerHit * static_cast<float>(n); }

void Gorillas::onCollisionEnter(const Contact& c) {
    if (!c.other) return;
    logger().log("collision obj=" + c.other->name());
    if (c.other->name() == "bar") hitBar(*c.other);
}

void Gorillas::hitBar(Node& bar) {
    // Spending comes first, so that further contacts during this landing no longer find a "bar" to
    // hit.
    Tool::spend(&bar);
    ++toBar_no;
    Sound::play("hit");
    const float inv = barStep(toBar_no);
    const float bar_y = bar.position().y - inv;
    TweenEngine& tweens = engine().tweens();
    NodeRef barRef(&bar), self(node());
    // The test uses the lowest point of the push, before any bounce. A bar at -2.5 on landing 3
    // would reach -3.4, so it stays where it is for a second and then falls away for good.
    if (bar_y <= kBarGone) {
        Game::delay_do(
            [barRef] {
                if (!playing()) return;
                if (Node* b = barRef.get()) engine().tweens().moveY(b, kBarFallY, 0.3f);
                if (Sound::own) Sound::own->soundAt("roar", 1, 1, true);
            },
            1);
        return;
    }
    tweens.moveY(&bar, bar_y, 0.1f)->onComplete([barRef, self, bar_y, inv] {
        if (!playing()) return;
        Node* b = barRef.get();
        if (!b) return;
        // Half of the push is given back: from -2 the first landing goes down to -2.15 and settles
        // at -2.075.
        auto& bounce = *engine().tweens().moveY(b, bar_y + inv * 0.5f, 0.5f);
        bounce.setEase(Ease::OutBounce).onComplete([self] { stopOnBar(self.get()); });
        Sound::play("gorillas");
        // The wait counts from the start of the bounce, so 0.5 of its 3 seconds pass before the
        // gorilla is frozen.
        Game::delay_do(
            [self, barRef] {
                if (!playing()) return;
                if (Node* g = self.get())
                    engine().tweens().moveY(g, kTreeTop, 1)->onComplete([barRef] { backInTree(barRef); });
            },
            kSitTime);
    });
}

void Gorillas::onTriggerEnter(const Contact& c) {
    if (!c.other || !Game::game) return;
    const std::string& name = c.other->name();
    if (name == "player") {
        Sound::play("hit");
        Game::game->playerDie(0.5f, "die_gorillas", false);
    } else if ((name == "bee" || name == "bullet" || name == "laser") && node()->name() != "gori_die") {
        die(*c.other);
    }
}

void Gorillas::die(Node& by) {
    Node* self = node();
    // The new name makes onTriggerEnter ignore further bees, bullets and lasers while the fade
    // runs.
    self->setName("gori_die");
    Sound::play("gori_die");
    Tool::child_fade(self, 0, true, true);
    if (Node* p0 = Tool::getLevel_tr("p0")) p0->setActive(false);
    if (by.name() == "bullet") engine().scene().destroy(&by);
    logger().log("gori die:" + by.name());
}

}  // namespace tv
