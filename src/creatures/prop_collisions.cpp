/*
 * Picks a handler by the name of the object the prop ran into and passes it the prop first, then
 * that object. Several handlers also test the prop's own name, so a pair that does not belong
 * together does nothing. The two box handlers form a sequence: man12 tips the box, and the angle
 * it ends at decides in man12Spent whether the door opens.
 */
#include <cmath>
#include <map>
#include <string>

#include "creatures/prop.h"
#include "creatures/prop_parts.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

using prop::sceneObj;
using prop::zAngle;

constexpr float kShrinkTime = 0.5f;
constexpr float kTipReach = 0.8f;
constexpr float kShoveTime = 0.2f;
constexpr float kTipTime = 0.5f;
constexpr float kSlideTime = 0.5f;
constexpr float kDoorRise = 5;
constexpr float kDoorTime = 5;
constexpr int kLyingAngle = 270;

TweenEngine& tweens() { return engine().tweens(); }

void noUsed(Node& self, Node& other) {
    tweens().kill(&self);
    prop::rideWhenHitFromTheRight(self, other);
}

void circle8(Node& self, Node&) {
    // Stops tweens already running on the prop, so a repeated hit does not leave two shrinks
    // working on it.
    tweens().kill(&self);
    self.setName(self.name() + "_");
    tweens().scaleY(&self, 0, kShrinkTime)->setEase(Ease::Linear).onComplete([ref = NodeRef(&self)] {
        engine().scene().destroy(ref.get());
    });
}

void ground011(Node& self, Node&) {
    if (self.name() != "line") return;
    if (Node* room = sceneObj("jiongObj_11")) engine().scene().destroy(room);
    if (Game::game) Game::game->addLevel(12);
}

// The box tips over the man when it stands high enough above him.
void man12(Node& self, Node& other) {
    // The cast drops the fraction, so an angle of 0.9 still counts as upright and 1.0 does not.
    if (self.name() != "jiong_12" || static_cast<int>(zAngle(self)) != 0) return;
    const float d = self.position().y - other.position().y;
    logger().log("inv1=" + std::to_string(d));
    if (d < kTipReach || prop::gravityOf(self) <= 0) return;
    const bool selfRight = self.position().x > other.position().x;
    tweens().moveX(&other, selfRight ? -1.0f : 1.0f, kShoveTime)->setRelative().setEase(Ease::Linear);
    // A box to the right of the man turns to -90, the same angle as the 270 man12Spent looks for;
    // one to his left, or level with him, turns to 90 and will not open the door.
    tweens().rotate(&self, {0, 0, selfRight ? -90.0f : 90.0f}, kTipTime)->setEase(Ease::InSine);
}

// The man pushes the box into the recess: lying flat it opens the door.
void man12Spent(Node& self, Node& other) {
    if (self.name() != "jiong_12") return;
    tweens().kill(&other);
    // Under this name the man's next contact with the box goes to man12 again.
    other.setName("man_12");
    if (auto* body = other.get<Rigidbody>()) body->setType(BodyType::Dynamic);
    if (Node* prop0 = sceneObj("level_12/prop0_12")) prop0->setActive(true);
    // Rounds where man12 truncates, so a turn that ends at 269.7 still counts as 270.
    const int a = static_cast<int>(std::lround(zAngle(self)));
    logger().log("ang==" + std::to_string(a));
    if (a != kLyingAngle) {
        tweens().localMoveX(&self, 15.5f, kSlideTime)->setEase(Ease::Linear);
        return;
    }
    // Kinematic before the slide, so that physics does not pull the box off its path into the
    // recess.
    if (auto* body = self.get<Rigidbody>()) body->setType(BodyType::Kinematic);
    tweens().localMove(&self, {16.77f, -2.75f, self.localPosition.z}, kSlideTime)->setEase(Ease::Linear).onComplete(
        [ref = NodeRef(&self)] {
            Node* door = sceneObj("door_12");
            if (Node* leaf = door ? door->findChild("0") : nullptr)
                tweens().moveY(leaf, kDoorRise, kDoorTime)->setRelative().setEase(Ease::Linear);
            // The box goes even when the door or its leaf is not found.
            engine().scene().destroy(ref.get());
        });
}

const std::map<std::string, void (*)(Node&, Node&), std::less<>> kCollisions{
    {"noUsed", noUsed},
    {"circle_8_", circle8},
    {"ground0_11", ground011},
    {"man_12", man12},
    {"man_12_", man12Spent},
};

}  // namespace

void Prop::onCollisionEnter(const Contact& c) {
    if (Game::state == Game::States::end || !c.other) return;
    if (auto it = kCollisions.find(c.other->name()); it != kCollisions.end()) it->second(*node(), *c.other);
}

}  // namespace tv
