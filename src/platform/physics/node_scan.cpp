/*
 * Reads a node's physics components into a NodePhysics for one world kind. Each component's type
 * name is looked up in a small table whose reader casts it and, if it belongs to that world, adds
 * its values to the result.
 */
#include "platform/physics/node_scan.h"

#include <array>
#include <utility>

namespace tv {

namespace {

// Exact component types by name: far cheaper than a dynamic_cast per component
// per node per step.
using Reader = void (*)(Component&, int world, NodePhysics&);

// Leaves circle false and size zero for the readers to fill in.
ColliderValues commonValues(Collider& c) {
    return {&c, false, c.enabled, c.isTrigger, c.friction, c.bounciness, c.offset, {}};
}

void readBox(Component& c, int world, NodePhysics& out) {
    auto& box = static_cast<BoxCollider&>(c);
    if (box.world != world) return;
    ColliderValues s = commonValues(box);
    s.size = box.size;
    out.shape.shapes.push_back(s);
}

void readCircle(Component& c, int world, NodePhysics& out) {
    auto& circle = static_cast<CircleCollider&>(c);
    if (circle.world != world) return;
    ColliderValues s = commonValues(circle);
    s.circle = true;
    // Stored as a diameter, so radius 0.5 becomes 1 and scaledHalf can halve boxes and circles
    // alike.
    s.size = {circle.radius * 2, circle.radius * 2};
    out.shape.shapes.push_back(s);
}

void readRigidbody(Component& c, int world, NodePhysics& out) {
    auto& rb = static_cast<Rigidbody&>(c);
    if (!out.rb && rb.world == world) out.rb = &rb;
}

// Each name must stand beside the reader for that exact type, because the readers cast without
// checking.
constexpr std::array<std::pair<std::string_view, Reader>, 3> kReaders{{
    {BoxCollider::kType, readBox},
    {CircleCollider::kType, readCircle},
    {Rigidbody::kType, readRigidbody},
}};

}  // namespace

void scanNode(const Node& node, PhysicsWorldKind world, NodePhysics& out) {
    out.rb = nullptr;
    out.shape.shapes.clear();
    for (const auto& c : node.components()) {
        const std::string_view type = c->typeName();
        for (const auto& [name, read] : kReaders)
            if (name == type) read(*c, static_cast<int>(world), out);
    }
    // Scale and layer keep the values of an earlier node here, so callers must test empty() before
    // using the shape.
    if (out.empty()) return;
    out.shape.scale = node.lossyScale();
    out.shape.layer = node.layer;
}

// Ignores the world kind, so a node that passes here may still scan as empty for a given world.
bool mayHoldBody(const Node& node) {
    for (const auto& c : node.components()) {
        const std::string_view type = c->typeName();
        for (const auto& reader : kReaders)
            if (reader.first == type) return true;
    }
    return false;
}

}  // namespace tv
