/*
 * Fills a Layer from JSON through an ObjectReader, which hands out keys and gathers failures until
 * finish() reports them. Layers and tune voices share the sound keys, while a layer adds its own
 * pitch and timing. Nested objects get a reader of their own, whose failure is passed up to the
 * parent.
 */
#include "platform/audio/sound_reader.h"

#include <array>

namespace tv {

namespace {

constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves{{
    {"sine", Wave::Sine},
    {"square", Wave::Square},
    {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},
    {"noise", Wave::Noise},
}};

constexpr std::array<std::pair<std::string_view, Sweep>, 2> kSweeps{{
    {"linear", Sweep::Linear},
    {"exp", Sweep::Exponential},
}};

constexpr double kMaxFreq = 44100;
constexpr double kMaxSeconds = 60;

// A sub-object such as "envelope": its own keys are checked like the parent's.
template <class Read>
void readChild(ObjectReader& parent, const std::string& file, std::string_view key, Read read) {
    const Json* j = parent.take(key);
    if (!j) return;
    const std::string path = parent.pathOf(key);
    // The error already holds the child's full path, so it is passed on unchanged.
    if (auto e = expectObject(*j, file, path)) return parent.fail(e->jsonPath, e->message);
    ObjectReader child(*j, file, path);
    read(child);
    // The child gathers its failures separately; without this step they would never reach the
    // parent.
    if (auto e = child.finish()) parent.fail(e->jsonPath, e->message);
}

// A single value, or [from, to] for a sweep.
void readPair(ObjectReader& r, std::string_view key, double& from, double& to, double min, double max) {
    const Json* j = r.take(key);
    if (!j) return;
    // The type is tested before the value is read, so a string or null ends in the error below and
    // not in a conversion.
    const auto fits = [&](const Json& v) { return v.is_number() && v.get<double>() >= min && v.get<double>() <= max; };
    if (fits(*j)) {
        // One number sets both ends, so 440 gives a sweep from 440 to 440, which stands still.
        from = to = j->get<double>();
    } else if (j->is_array() && j->size() == 2 && fits((*j)[0]) && fits((*j)[1])) {
        from = (*j)[0].get<double>();
        to = (*j)[1].get<double>();
    } else {
        r.fail(r.pathOf(key), "expected a number or [from, to], each " + rangeText(min, max));
    }
}

}  // namespace

void readSoundKeys(ObjectReader& r, const std::string& file, Layer& s) {
    r.choice("wave", s.wave, kWaves);
    r.number("duty", s.duty, 0.01, 0.99);
    r.number("volume", s.volume, 0, 1);
    // Read as a double so that a fraction can be noticed: 2.5 casts to 2, which differs from 2.5
    // and is refused. The upper bound is the largest 32-bit value.
    double seed = s.seed;
    r.number("seed", seed, 0, 4294967295.0);
    if (seed != static_cast<double>(static_cast<std::uint32_t>(seed))) r.fail(r.pathOf("seed"), "expected a whole number");
    s.seed = static_cast<std::uint32_t>(seed);
    readChild(r, file, "envelope", [&](ObjectReader& e) {
        e.number("attack", s.envelope.attack, 0, kMaxSeconds);
        e.number("decay", s.envelope.decay, 0, kMaxSeconds);
        e.number("sustain", s.envelope.sustain, 0, 1);
        e.number("release", s.envelope.release, 0, kMaxSeconds);
    });
    readChild(r, file, "vibrato", [&](ObjectReader& v) {
        v.number("rate", s.vibrato.rate, 0, 100);
        v.number("depth", s.vibrato.depth, 0, 12);
    });
    // The minimum of 20 keeps a given cutoff apart from 0, which means off, and the exponential
    // sweep divides by the start value.
    readPair(r, "lowpass", s.lowpass.from, s.lowpass.to, 20, 22050);
}

void readLayer(const Json& layer, const std::string& file, const std::string& path, Layer& out,
               std::optional<ContentError>& error) {
    if ((error = expectObject(layer, file, path))) return;
    ObjectReader r(layer, file, path);
    readSoundKeys(r, file, out);
    // Noise needs no pitch: by default it is white.
    if (out.wave == Wave::Noise) out.freqFrom = out.freqTo = kMaxFreq;
    // Must follow the noise default above, so that a given "freq" replaces it. The minimum of 1
    // keeps an exponential sweep from dividing by zero.
    readPair(r, "freq", out.freqFrom, out.freqTo, 1, kMaxFreq);
    r.choice("sweep", out.sweep, kSweeps);
    // The layer already holds a default duration, so a missing key has to be looked for
    // explicitly.
    if (!layer.contains("duration")) r.fail(r.pathOf("duration"), "expected a duration in seconds (it is required)");
    r.number("duration", out.duration, 0.001, kMaxSeconds);
    r.number("at", out.at, 0, 10 * kMaxSeconds);
    error = r.finish();
}

}  // namespace tv
