#pragma once
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "platform/physics/collider_shapes.h"
#include "platform/physics/fixture_tag.h"

class b2Body;

namespace tv {

// One node's body and what was last exchanged with it, so that only changes
// made by scripts between steps are pushed into Box2D.
struct BodyRecord {
    b2Body* body = nullptr;
    Node* node = nullptr;     // both valid only during the step that saw them
    Rigidbody* rb = nullptr;  // null: a plain static collider node
    std::uint64_t seenInStep = 0;

    BodyShape shape;
    std::vector<std::unique_ptr<FixtureTag>> tags;
    std::set<const Collider*> reported;  // rejected colliders already logged
    bool massReported = false;

    // The node's pose and the body's velocity as they were after the last exchange.
    Vec2 position;
    float rotation = 0;
    Vec2 velocity;
    float angularVelocity = 0;
    float appliedMass = std::numeric_limits<float>::quiet_NaN();
    bool awakeBeforeStep = false;
};

}  // namespace tv
