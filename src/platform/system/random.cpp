/*
 * Draws uniform numbers from one seeded engine; an empty range leaves its state untouched.
 */
#include "platform/system/random.h"

namespace tv {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Both bounds are inclusive here, so range(0, 3) draws 0..2.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine_);
}

}  // namespace tv
