#pragma once
#include <cstdint>
#include <optional>

#include "platform/physics/ray_hit.h"

class b2World;

namespace tv {

// The nearest fixture along the ray whose layer is in `layerMask`. With
// `fromInside` a fixture the ray starts in is hit too, at distance 0.
std::optional<RayHit> castRay(const b2World& world, Vec2 origin, Vec2 direction, float distance,
                              std::uint32_t layerMask, bool hitTriggers, bool fromInside = false);

}  // namespace tv
