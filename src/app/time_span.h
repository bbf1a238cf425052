#pragma once
#include <cmath>

namespace tv::app {

// The longest stretch of game time a run may ask for. Anything above it (or not
// finite) is a typo, and would overflow the frame count it becomes.
constexpr double kMaxSeconds = 86400;

inline bool isTimeSpan(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxSeconds; }

}  // namespace tv::app
