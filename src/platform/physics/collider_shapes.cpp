/*
 * Turns a node's collider values into Box2D fixtures and carries later changes into them.
 * problemWith decides what can be built: buildFixtures skips and reports what it refuses, and
 * reshapeFixtures declines, through sameFixtures, when an enabled collider is refused before or
 * after the change. Each fixture's user data points at a FixtureTag kept in the caller's vector,
 * so the tags must live as long as the fixtures. That tag is also how a reshape matches a fixture
 * to its new values.
 */
#include "platform/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/layer_matrix.h"

namespace tv {

namespace {

// Box2D's polygon mass asserts on areas near its epsilon; stay well clear.
constexpr float kMinArea = 1e-6f;

// A world scale this small on an axis means the node has been shrunk away on purpose.
constexpr float kFlatScale = 1e-4f;

bool positiveFinite(float v) { return std::isfinite(v) && v > 0; }

// One thin axis is enough: a scale of (1, 0) counts as flat.
bool scaledFlat(Vec2 scale) { return std::min(std::abs(scale.x), std::abs(scale.y)) < kFlatScale; }

std::string numberText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string vecText(Vec2 v) { return "(" + numberText(v.x) + ", " + numberText(v.y) + ")"; }

// Half extents in world units; a circle uses the larger scale axis.
Vec2 scaledHalf(const ColliderValues& s, Vec2 scale) {
    // Mirrored nodes have negative scales, and extents must stay positive.
    const Vec2 a{std::abs(scale.x), std::abs(scale.y)};
    if (s.circle) {
        // size.x is the diameter: size 2 at scale (1, -3) gives 1 * 3 = 3.
        const float r = s.size.x / 2 * std::max(a.x, a.y);
        return {r, r};
    }
    return {s.size.x / 2 * a.x, s.size.y / 2 * a.y};
}

// Gives the first reason a collider can't become a fixture, or nothing if it can. The unscaled
// size is judged before the world size, so a bad value on the component is reported as such and
// not blamed on the scale.
std::optional<std::string> problemWith(const ColliderValues& s, const BodyShape& shape) {
    const std::string_view type = s.collider->typeName();
    if (!LayerMatrix::valid(shape.layer))
        return std::string(type) + " on layer " + std::to_string(shape.layer) + ", outside 0..31";
    if (s.circle && !positiveFinite(s.size.x))
        return std::string(type) + " has radius " + numberText(s.size.x / 2);
    if (!s.circle && !(positiveFinite(s.size.x) && positiveFinite(s.size.y)))
        return std::string(type) + " has size " + vecText(s.size);
    const Vec2 h = scaledHalf(s, shape.scale);
    // The product is the full box area (for a circle, that of the square around it). A 1 x 1 box
    // at scale (0.01, 0.00005) has halves 0.005 and 0.000025, so its area of 5e-7 is refused.
    if (!(std::isfinite(h.x) && std::isfinite(h.y) && 4 * h.x * h.y > kMinArea))
        return std::string(type) + " is too small to collide at world size " + vecText(h * 2);
    return std::nullopt;
}

// Offsets follow the node's mirroring; sizes cannot be negative.
void setGeometry(b2Shape& target, const ColliderValues& s, Vec2 scale) {
    const b2Vec2 center(s.offset.x * scale.x, s.offset.y * scale.y);
    const Vec2 h = scaledHalf(s, scale);
    if (s.circle) {
        // The casts hold because the caller's shape was chosen by the same circle flag, and
        // sameFixtures turns down a reshape that would change it.
        auto& circle = static_cast<b2CircleShape&>(target);
        circle.m_p = center;
        circle.m_radius = h.x;
    } else {
        // The box is in body space, so its own angle is 0 and the body supplies the rotation.
        static_cast<b2PolygonShape&>(target).SetAsBox(h.x, h.y, center, 0);
    }
}

// Compares by position, so reordered colliders count as a different set. Size, offset, friction
// and bounciness are left out because reshapeFixtures can change those in place.
bool sameFixtures(const BodyShape& before, const BodyShape& now) {
    if (before.layer != now.layer || before.shapes.size() != now.shapes.size()) return false;
    for (std::size_t i = 0; i < now.shapes.size(); ++i) {
        const ColliderValues& a = before.shapes[i];
        const ColliderValues& b = now.shapes[i];
        if (a.collider != b.collider || a.circle != b.circle || a.enabled != b.enabled || a.trigger != b.trigger)
            return false;
        // A refused collider has no fixture to reshape. Disabled ones are not checked, since they
        // have none in either state.
        if (b.enabled && (problemWith(a, before) || problemWith(b, now))) return false;
    }
    return true;
}

}  // namespace

std::vector<RejectedCollider> buildFixtures(b2Body& body, Node& node, const BodyShape& shape,
                                            std::vector<std::unique_ptr<FixtureTag>>& tags) {
    std::vector<RejectedCollider> rejected;
    for (const ColliderValues& s : shape.shapes) {
        if (!s.enabled) continue;
        if (auto problem = problemWith(s, shape)) {
            // Separates a bad component from a shrunken node. A 1 x 1 box at scale (0.01, 0.00005)
            // is flattened, while a 0.0005 x 0.0005 box at scale 1 is just too small.
            const bool wellFormed = LayerMatrix::valid(shape.layer) && (s.circle ? positiveFinite(s.size.x) : positiveFinite(s.size.x) && positiveFinite(s.size.y));
            rejected.push_back({s.collider, std::move(*problem), wellFormed && scaledFlat(shape.scale)});
            continue;
        }
        // Locals are enough here, as CreateFixture clones the shape it is given.
        b2PolygonShape box;
        b2CircleShape circle;
        b2Shape& geometry = s.circle ? static_cast<b2Shape&>(circle) : box;
        setGeometry(geometry, s, shape.scale);
        // Allocated on its own so that the address in the user data stays good when the vector
        // grows or the pointer is moved into it.
        auto tag = std::make_unique<FixtureTag>(FixtureTag{&node, s.collider, NodeRef(&node), shape.layer});
        b2FixtureDef def;
        def.shape = &geometry;
        def.density = 1;
        def.friction = s.friction;
        def.restitution = s.bounciness;
        def.isSensor = s.trigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(tag.get());
        body.CreateFixture(&def);
        tags.push_back(std::move(tag));
    }
    return rejected;
}

bool reshapeFixtures(b2Body& body, const BodyShape& before, const BodyShape& now) {
    // Must come before any edit: on false the body is untouched and the caller can rebuild.
    if (!sameFixtures(before, now)) return false;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const auto* tag = reinterpret_cast<const FixtureTag*>(f->GetUserData().pointer);
        for (const ColliderValues& s : now.shapes) {
            // Matched by collider because Box2D puts new fixtures at the head of its list, so list
            // order is not component order.
            if (s.collider != tag->collider) continue;
            setGeometry(*f->GetShape(), s, now.scale);
            f->SetFriction(s.friction);
            f->SetRestitution(s.bounciness);
        }
    }
    // A contact keeps the friction and restitution mixed when it was created; without the reset,
    // touching pairs would go on with the old values.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
    // Box2D does not notice edits made through GetShape, so mass, centre and inertia are worked
    // out again from the new geometry.
    body.ResetMassData();
    // Moving the body onto its own pose refreshes the fixtures' bounds in the broad phase.
    body.SetTransform(body.GetPosition(), body.GetAngle());
    // A sleeping body would not react to its new shape until something else woke it.
    body.SetAwake(true);
    return true;
}

}  // namespace tv
