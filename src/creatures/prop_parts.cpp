/*
 * Shared helpers for the prop reactions: they look up scene nodes, read angles and gravity, and
 * start one endless ride.
 */
#include "creatures/prop_parts.h"

#include <cmath>

#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv::prop {

namespace {

constexpr float kRideTo = -42;
constexpr float kRideTime = 2.5f;

}  // namespace

Node* sceneObj(const std::string& path) { return Tool::getFalseTr(path); }

float zAngle(const Node& n) {
    // fmod keeps the sign, so -90 stays -90 and the next line makes it 270, while 450 becomes 90.
    const float a = std::fmod(n.rotation(), 360.0f);
    return a < 0 ? a + 360 : a;
}

bool rideWhenHitFromTheRight(Node& self, Node& other) {
    const auto* box = other.get<BoxCollider>();
    const float halfWidth = box ? box->size.x * std::fabs(other.lossyScale().x) / 2 : 0;
    // A box 4 wide at x = 10 starts at 8: self at 9 refuses, self at 8 rides.
    if (other.position().x - halfWidth < self.position().x) return false;
    engine().tweens().moveX(&self, kRideTo, kRideTime)->setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    return true;
}

float gravityOf(const Node& n) {
    const auto* body = n.get<Rigidbody>();
    return body ? body->gravityScale : 0;
}

}  // namespace tv::prop
