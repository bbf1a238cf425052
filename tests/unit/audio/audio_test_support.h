/*
 * Shared helpers for the audio tests: they turn recipe text or a finished clip into float samples
 * and measure them. render() sends JSON through recipeOf() and the synthesizer, while floats()
 * starts from a clip's stored samples. The measuring functions take a sample range and stop at the
 * end of the data.
 */
#pragma once
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/clip.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/recipe_reader.h"
#include "platform/audio/synth.h"
#include "platform/log/log.h"

namespace tv::test {

// Rounds to the nearest sample, so a product that falls just below a whole number does not lose
// one.
inline std::size_t secondsToSamples(double s) { return static_cast<std::size_t>(std::llround(s * kSampleRate)); }

// Sign changes in samples [from, to): twice the pitch of a clean tone.
inline int zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    // Starts one past from because each sample is compared with the one before it. Zero counts as
    // positive.
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    }
    return n;
}

// A clip's samples as fractions of full scale.
inline std::vector<float> floats(const Clip& c) {
    std::vector<float> out(c.samples.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = c.at(i);
    return out;
}

inline float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

inline float rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    std::size_t n = 0;
    // Adds up in double to limit rounding over long ranges, and n counts just the samples that
    // exist. An empty range gives 0 instead of a division by zero.
    for (std::size_t i = from; i < to && i < s.size(); ++i, ++n) sum += double(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

// A clip recipe from JSON text; fails the test when it does not read.
inline ClipRecipe recipeOf(const std::string& json) {
    // Parsing with exceptions off gives a discarded value for bad JSON, which the next line
    // reports along with the text.
    const Json j = Json::parse(json, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << json;
    auto r = readClipRecipe(j, "test.json", "/clips/t");
    if (auto* e = std::get_if<ContentError>(&r)) {
        ADD_FAILURE() << e->describe();
        return {};
    }
    return std::get<ClipRecipe>(r);
}

inline std::vector<float> render(const std::string& json) { return synthesize(recipeOf(json)); }

inline std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace tv::test
