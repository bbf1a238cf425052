#pragma once
#include "platform/physics/collider_shapes.h"

namespace tv {

// What one node brings to the world of one kind.
struct NodePhysics {
    Rigidbody* rb = nullptr;  // the first Rigidbody of this world
    BodyShape shape;          // the colliders of this world, in component order
    bool empty() const { return !rb && shape.shapes.empty(); }
};

// Fills `out` (reusing its storage: this runs for every body node on every step).
void scanNode(const Node& node, PhysicsWorldKind world, NodePhysics& out);
// Whether the node has a collider or a rigidbody of any world.
bool mayHoldBody(const Node& node);

}  // namespace tv
