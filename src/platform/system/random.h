#pragma once
#include <cstdint>
#include <random>

namespace tv {

// The one random source of the game; seeded, so a headless run repeats exactly.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }
    // An integer with min <= r < max (max itself is never drawn); min when max <= min.
    int range(int min, int max);
    // A float with min <= r <= max.
    float range(float min, float max);
    std::mt19937& engine() { return engine_; }

private:
    std::mt19937 engine_;
};

}  // namespace tv
