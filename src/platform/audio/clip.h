#pragma once
#include <string>
#include <vector>

namespace tv {

// Every clip is mono float at this rate; the device is opened at it too, so no
// resampling happens anywhere.
inline constexpr int kSampleRate = 44100;

struct Clip {
    std::string name;
    std::vector<float> samples;
    float duration = 0;  // seconds: samples.size() / kSampleRate
    bool loops = false;  // what the recipe suggests; the caller of Mixer::play decides
};

}  // namespace tv
