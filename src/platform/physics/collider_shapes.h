#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/fixture_tag.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

class b2Body;

namespace tv {

// The collider values a body's fixtures are built from; fixtures are rebuilt
// only when this changes.
struct ColliderValues {
    Collider* collider = nullptr;
    bool circle = false;
    bool enabled = true;
    bool trigger = false;
    float friction = 0;
    float bounciness = 0;
    Vec2 offset;
    Vec2 size;  // box size, or the radius twice for a circle
    bool operator==(const ColliderValues&) const = default;
};

struct BodyShape {
    std::vector<ColliderValues> shapes;  // in component order
    Vec2 scale;                     // the node's world scale
    int layer = 0;
    bool operator==(const BodyShape&) const = default;
};

struct RejectedCollider {
    const Collider* collider;
    std::string reason;
    // Well-formed, but its node is scaled flat (as a shrinking tween leaves it):
    // absent until the node grows again, and no content error.
    bool flattened = false;
};

// One fixture per enabled, well-formed collider (Box2D aborts on degenerate
// polygons, so those are left out and reported instead).
std::vector<RejectedCollider> buildFixtures(b2Body& body, Node& node, const BodyShape& shape,
                                            std::vector<std::unique_ptr<FixtureTag>>& tags);

// Changes sizes, offsets and materials of the existing fixtures, so touching
// contacts go on without a new begin (a squash tween must not re-fire enters).
// False when the set of fixtures itself would change; then rebuild.
bool reshapeFixtures(b2Body& body, const BodyShape& before, const BodyShape& now);

}  // namespace tv
