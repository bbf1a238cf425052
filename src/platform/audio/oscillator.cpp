#include "platform/audio/oscillator.h"

#include <cmath>
#include <numbers>

namespace tv {

Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed)
    : wave_(wave), duty_(duty), noise_(seed == 0 ? 1 : seed) {
    held_ = noiseValue();
}

// minstd_rand's output is fixed by the standard, unlike the distributions, so
// the same seed gives the same noise with every library.
double Oscillator::noiseValue() {
    const double span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
    return 2.0 * static_cast<double>(noise_() - std::minstd_rand::min()) / span - 1.0;
}

double Oscillator::next(double cycles) {
    const double p = phase_;
    double v = 0;
    switch (wave_) {
        case Wave::Sine: v = std::sin(2 * std::numbers::pi * p); break;
        case Wave::Square: v = p < duty_ ? 1 : -1; break;
        case Wave::Triangle: v = 1 - 4 * std::abs(p - 0.5); break;
        case Wave::Saw: v = 2 * p - 1; break;
        case Wave::Noise: v = held_; break;
    }
    phase_ += cycles;
    if (phase_ >= 1) {
        phase_ -= std::floor(phase_);
        if (wave_ == Wave::Noise) held_ = noiseValue();
    }
    return v;
}

}  // namespace tv
