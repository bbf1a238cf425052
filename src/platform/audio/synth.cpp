/*
 * Renders a recipe into one buffer sized from its length, adding each layer on top of the others.
 * For each sample the swept frequency, with any vibrato, steps the oscillator; the value then
 * passes the optional filter and is scaled by volume and envelope. Oscillator and filter state
 * belong to a single layer, so layers do not disturb each other.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/clip.h"
#include "platform/audio/envelope.h"
#include "platform/audio/oscillator.h"

namespace tv {

namespace {

// Where a sweep from `from` to `to` stands at fraction `x` of the way.
double sweepAt(Sweep sweep, double from, double to, double x) {
    // Equal steps of x multiply by equal ratios: from 100 to 400, x = 0.5 gives 200, where the
    // linear sweep gives 250. `from` must not be 0.
    if (sweep == Sweep::Exponential) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

// Two one-pole stages: steep enough for a noise burst to sound "darker" as the
// cutoff falls, cheap enough to run per sample.
class Lowpass2 {
public:
    double run(double in, double cutoff) {
        // The share of the remaining distance to the input covered in one sample. It stays between
        // 0 and 1 for a positive cutoff, so a stage does not overshoot.
        const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / kSampleRate);
        s1_ += a * (in - s1_);
        s2_ += a * (s1_ - s2_);
        return s2_;
    }

private:
    double s1_ = 0;
    double s2_ = 0;
};

std::size_t sampleIndex(double seconds) {
    // Rounded, so a time that floating point puts just under a whole sample does not lose one.
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

void addLayer(const Layer& layer, std::vector<float>& out) {
    const std::size_t first = sampleIndex(layer.at);
    const std::size_t count = sampleIndex(layer.duration);
    // A single sample would make `length` 0 and the division for x invalid.
    if (count < 2 || first >= out.size()) return;
    // The time of the last sample, not the duration: with 5 samples both t and length end at 4 /
    // kSampleRate, so x reaches 1.
    const double length = static_cast<double>(count - 1) / kSampleRate;
    Oscillator osc(layer.wave, layer.duty, layer.seed);
    Lowpass2 filter;
    // A layer running past the clip's end is cut there, with its sweep and envelope still paced by
    // its full duration.
    const std::size_t end = std::min(out.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        const double x = t / length;
        double freq = sweepAt(layer.sweep, layer.freqFrom, layer.freqTo, x);
        if (layer.vibrato.depth > 0)
            freq *= std::pow(2.0, layer.vibrato.depth * std::sin(2 * std::numbers::pi * layer.vibrato.rate * t) / 12);
        double v = osc.next(freq / kSampleRate);
        if (layer.lowpass.from > 0)
            v = filter.run(v, sweepAt(Sweep::Exponential, layer.lowpass.from, layer.lowpass.to, x));
        out[i] += static_cast<float>(v * layer.volume * envelopeLevel(layer.envelope, t, length));
    }
}

}  // namespace

double recipeLength(const ClipRecipe& recipe) {
    if (recipe.length > 0) return recipe.length;
    double end = 0;
    for (const Layer& l : recipe.layers) end = std::max(end, l.at + l.duration);
    return end;
}

std::size_t sampleCount(const ClipRecipe& recipe) { return sampleIndex(recipeLength(recipe)); }

std::vector<float> synthesize(const ClipRecipe& recipe) {
    std::vector<float> out(sampleCount(recipe), 0.0f);
    for (const Layer& layer : recipe.layers) addLayer(layer, out);
    return out;
}

}  // namespace tv
