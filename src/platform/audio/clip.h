#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// Every clip is mono at this rate; the device is opened at it too, so no
// resampling happens anywhere.
inline constexpr int kSampleRate = 44100;

// Clips are kept as 16-bit samples, half the memory of floats (a played clip
// stays in memory) and far below what anyone hears; one unit is this much of
// full scale.
inline constexpr float kSampleUnit = 1.0f / 32767;

struct Clip {
    std::string name;
    std::vector<std::int16_t> samples;
    float duration = 0;  // seconds: samples.size() / kSampleRate
    bool loops = false;  // what the recipe suggests; the caller of Mixer::play decides

    float at(std::size_t i) const { return samples[i] * kSampleUnit; }
};

}  // namespace tv
