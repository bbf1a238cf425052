#pragma once

namespace tv {

// Nodes turn in degrees, Box2D in radians.
inline constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979323846f;
constexpr float toRadians(float degrees) { return degrees / kDegreesPerRadian; }
constexpr float toDegrees(float radians) { return radians * kDegreesPerRadian; }

}  // namespace tv
