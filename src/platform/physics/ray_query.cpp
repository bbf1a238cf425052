#include "platform/physics/ray_query.h"

#include <cmath>

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/physics/fixture_tag.h"
#include "platform/physics/layer_matrix.h"

namespace tv {

namespace {

class NearestHit : public b2RayCastCallback {
public:
    NearestHit(std::uint32_t mask, bool hitTriggers, float length)
        : mask_(mask), hitTriggers_(hitTriggers), length_(length) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const auto* tag = reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
        if (!tag || (fixture->IsSensor() && !hitTriggers_) || (LayerMatrix::bit(tag->layer) & mask_) == 0)
            return -1;  // pass through
        hit = RayHit{tag->node, tag->collider, {point.x, point.y}, {normal.x, normal.y}, fraction * length_};
        return fraction;  // only nearer hits from now on
    }

    std::optional<RayHit> hit;

private:
    std::uint32_t mask_;
    bool hitTriggers_;
    float length_;
};

}  // namespace

std::optional<RayHit> castRay(const b2World& world, Vec2 origin, Vec2 direction, float distance,
                              std::uint32_t layerMask, bool hitTriggers) {
    const float dirLength = direction.length();
    // Box2D asserts on a zero-length ray.
    if (!(dirLength > 0 && std::isfinite(dirLength) && distance > 0 && std::isfinite(distance))) return std::nullopt;
    const Vec2 end = origin + direction * (distance / dirLength);
    NearestHit callback(layerMask, hitTriggers, distance);
    world.RayCast(&callback, {origin.x, origin.y}, {end.x, end.y});
    return callback.hit;
}

}  // namespace tv
