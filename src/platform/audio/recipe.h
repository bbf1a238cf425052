#pragma once
#include <cstdint>
#include <vector>

namespace tv {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Sweep { Linear, Exponential };

// Times in seconds; sustain is a level 0..1. Attack and release never go below
// kMinEdge, so every sound starts and ends at silence without a click.
struct Envelope {
    static constexpr double kMinEdge = 0.002;
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.02;
};

struct Vibrato {
    double rate = 0;   // Hz
    double depth = 0;  // semitones either side
};

// Cutoff in Hz, swept exponentially over the layer; off when `from` is 0.
struct Lowpass {
    double from = 0;
    double to = 0;
};

// One voice of a clip: a wave whose pitch sweeps from `freqFrom` to `freqTo`
// over `duration`, shaped by the envelope, starting `at` seconds into the clip.
// For noise the frequency is how often a new random value is drawn.
struct Layer {
    Wave wave = Wave::Sine;
    double freqFrom = 440;
    double freqTo = 440;
    Sweep sweep = Sweep::Linear;
    double duration = 0.1;
    double volume = 0.5;
    double at = 0;
    double duty = 0.5;  // square only: the high part of a period
    Envelope envelope;
    Vibrato vibrato;
    Lowpass lowpass;
    std::uint32_t seed = 1;
};

struct ClipRecipe {
    std::vector<Layer> layers;
    double length = 0;  // seconds; 0 means "until the last layer ends"
    bool loops = false;
};

}  // namespace tv
