/*
 * Turns the boulder's contacts into scripted reactions. Trigger and collision contacts each have
 * their own name table, and react runs the entry matching the touched node. The order of events
 * matters: knocked makes the boulder dynamic and the squirrel a trigger, after which meeting the
 * squirrel goes to runOver instead of crush.
 */
#include "creatures/rolling_ball.h"

#include <map>
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using Reaction = void (*)(Ball&, Node& other);

constexpr Vec2 kPush{-30000, 0};
constexpr Vec2 kPushAt{0.5f, 0.5f};
constexpr float kSolidAfter = 0.5f;
constexpr float kStopAfter = 1;
constexpr float kSquirrelFade = 0.3f;

// The pendulum's ball sends the boulder rolling; from then on both are deadly.
void knocked(Ball& ball, Node& ball0) {
    if (Node* squirrel = Tool::getLevel_tr("squirrel", true))
        if (auto* box = squirrel->get<BoxCollider>()) box->isTrigger = true;
    Node* self = ball.node();
    if (auto* body = self->get<Rigidbody>()) {
        // A force moves a dynamic body alone, so the type changes first. Pushing left at a point
        // 0.5 above the position also gives a torque of 0.5 * 0 - 0.5 * -30000 = 15000 about it, a
        // counter-clockwise spin that suits a roll to the left.
        body->setType(BodyType::Dynamic);
        body->addForceAtPosition(kPush, self->position().xy() + kPushAt);
    }
    logger().log("add force");
    self->tag = "die";
    Game::delay_do([ref = NodeRef(&ball0)] {
        if (Node* b = ref.get())
            if (auto* circle = b->get<CircleCollider>()) circle->isTrigger = false;
    }, kSolidAfter);
    Tool::spend(&ball0);
}

void runOver(Ball&, Node& squirrel) {
    Sound::play("squirrel1");
    engine().scene().destroy(&squirrel);
}

void crush(Ball&, Node& squirrel) {
    Sound::play("squirrel1");
    engine().tweens().kill(&squirrel);
    // Off at once, so the squirrel is not hit again while it fades.
    if (auto* box = squirrel.get<BoxCollider>()) box->enabled = false;
    Tool::fadeDie(&squirrel, kSquirrelFade);
}

// The sword in the pit stops the boulder; neither kills any more.
void stopped(Ball& ball, Node& sword) {
    Node* self = ball.node();
    self->tag = "Untagged";
    sword.tag = "Untagged";
    Game::delay_do([ref = NodeRef(self)] {
        if (Node* b = ref.get())
            if (auto* body = b->get<Rigidbody>()) {
                // A kinematic body keeps whatever velocity it has, so both speeds are zeroed as
                // well. The tags changed at once, a second before the boulder halts here.
                body->setType(BodyType::Kinematic);
                body->angularVelocity = 0;
                body->velocity = {};
            }
    }, kStopAfter);
    Sound::play("metal");
}

void splash(Ball&, Node&) { Sound::play("down_water"); }

const std::map<std::string, Reaction, std::less<>> kTriggers{
    {"ball0", knocked},
    {"squirrel", runOver},
};

const std::map<std::string, Reaction, std::less<>> kCollisions{
    {"squirrel", crush},
    {"sword", stopped},
    {"downDie", splash},
};

void react(const std::map<std::string, Reaction, std::less<>>& table, Ball& ball, Node* other) {
    if (!other) return;
    if (auto it = table.find(other->name()); it != table.end()) it->second(ball, *other);
}

}  // namespace

void Ball::onTriggerEnter(const Contact& c) { react(kTriggers, *this, c.other); }

void Ball::onCollisionEnter(const Contact& c) { react(kCollisions, *this, c.other); }

}  // namespace tv
