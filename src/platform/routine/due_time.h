#pragma once

namespace tv {

// Waits arrive in float seconds and the clock sums float frame steps, so a wait of
// 0.1 s must not miss the frame at t = 0.1 by a rounding error.
inline constexpr double kDueSlack = 1e-5;

inline bool isDue(double due, double now) { return due <= now + kDueSlack; }

}  // namespace tv
