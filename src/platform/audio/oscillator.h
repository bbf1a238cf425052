#pragma once
#include <random>

#include "platform/audio/recipe.h"

namespace tv {

// One wave at a running phase. The phase is in cycles, so a sweep is simply
// a changing step per sample.
class Oscillator {
public:
    Oscillator(Wave wave, double duty, std::uint32_t seed);

    // The sample at the current phase, then the phase moves on by `cycles`.
    double next(double cycles);

private:
    double noiseValue();

    Wave wave_;
    double duty_;
    double phase_ = 0;
    double held_ = 0;  // noise: the value held until the phase wraps
    std::minstd_rand noise_;
};

}  // namespace tv
