/*
 * Finds the nearest collider along a ray, seen through a layer mask and an optional wish for
 * triggers. castRay can first ask whether the origin already lies in a collider, then lets Box2D
 * walk the ray. Both callbacks share the counts filter and read the node and collider from the
 * fixture's tag.
 */
#include "platform/physics/ray_query.h"

#include <cmath>

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/physics/fixture_tag.h"
#include "platform/physics/layer_matrix.h"

namespace tv {

namespace {

bool counts(b2Fixture* fixture, std::uint32_t mask, bool hitTriggers) {
    const auto* tag = reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
    // The shift in bit() needs a layer in 0..31, which holds because buildFixtures refuses others.
    return tag && !(fixture->IsSensor() && !hitTriggers) && (LayerMatrix::bit(tag->layer) & mask) != 0;
}

class NearestHit : public b2RayCastCallback {
public:
    // The length must be that of the cast ray, as fractions are turned into distances with it.
    NearestHit(std::uint32_t mask, bool hitTriggers, float length)
        : mask_(mask), hitTriggers_(hitTriggers), length_(length) {}

    // Box2D reports fixtures in no set order, but each accepted hit shortens the ray, so the last
    // one stored is the nearest. On a ray of 10, a hit at 0.6 is stored as 6 and a later one at
    // 0.25 replaces it with 2.5.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const auto* tag = reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
        if (!counts(fixture, mask_, hitTriggers_)) return -1;  // pass through
        hit = RayHit{tag->node, tag->collider, {point.x, point.y}, {normal.x, normal.y}, fraction * length_};
        return fraction;  // only nearer hits from now on
    }

    std::optional<RayHit> hit;

private:
    std::uint32_t mask_;
    bool hitTriggers_;
    float length_;
};

// The first fixture that holds the point.
class PointInside : public b2QueryCallback {
public:
    PointInside(b2Vec2 point, std::uint32_t mask, bool hitTriggers) : point_(point), mask_(mask), hitTriggers_(hitTriggers) {}

    bool ReportFixture(b2Fixture* fixture) override {
        // The query goes by bounding boxes, so a reported fixture may not hold the point itself.
        // Returning true continues the search.
        if (!counts(fixture, mask_, hitTriggers_) || !fixture->TestPoint(point_)) return true;
        const auto* tag = reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
        hit = RayHit{tag->node, tag->collider, {point_.x, point_.y}, {}, 0};
        return false;
    }

    std::optional<RayHit> hit;

private:
    b2Vec2 point_;
    std::uint32_t mask_;
    bool hitTriggers_;
};

}  // namespace

std::optional<RayHit> castRay(const b2World& world, Vec2 origin, Vec2 direction, float distance,
                              std::uint32_t layerMask, bool hitTriggers, bool fromInside) {
    // A NaN direction gives a NaN length, which fails the comparisons below and yields no hit.
    const float dirLength = direction.length();
    // Box2D asserts on a zero-length ray.
    if (!(dirLength > 0 && std::isfinite(dirLength) && distance > 0 && std::isfinite(distance))) return std::nullopt;
    // The direction need not be a unit vector: (0, 2) with distance 5 ends 5 units up, not 10.
    const Vec2 end = origin + direction * (distance / dirLength);
    NearestHit callback(layerMask, hitTriggers, distance);
    // Box2D's ray cast passes over a shape the ray starts in, so that case needs a query of its
    // own.
    if (fromInside) {
        PointInside inside({origin.x, origin.y}, layerMask, hitTriggers);
        b2AABB box;
        // The small margin only gathers candidates; TestPoint then decides on the exact origin.
        box.lowerBound = {origin.x - 0.001f, origin.y - 0.001f};
        box.upperBound = {origin.x + 0.001f, origin.y + 0.001f};
        world.QueryAABB(&inside, box);
        if (inside.hit) return inside.hit;
    }
    world.RayCast(&callback, {origin.x, origin.y}, {end.x, end.y});
    return callback.hit;
}

}  // namespace tv
