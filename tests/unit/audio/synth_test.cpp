/*
 * Renders recipes to samples and checks properties that can be measured, not stored waveforms:
 * length, silence at the edges, peak and pitch. Pitch is read from zero crossings: a plain tone
 * crosses zero twice per cycle, so crossings divided by seconds and by 2 give hertz. The last test
 * calls envelopeLevel directly, without rendering.
 */
#include "audio_test_support.h"
#include "platform/audio/envelope.h"

namespace tv::test {
namespace {

TEST(Synth, SameRecipeGivesIdenticalSamplesAndSeedsChangeNoise) {
    const std::string noisy = R"({"layers": [{"wave": "noise", "duration": 0.1, "seed": 7},
                                             {"wave": "saw", "freq": [200, 900], "sweep": "exp", "duration": 0.1,
                                              "vibrato": {"rate": 6, "depth": 1}, "lowpass": [4000, 300]}]})";
    const auto a = render(noisy);
    EXPECT_EQ(a, render(noisy));
    // Two empty renders would compare equal as well, so the match above needs this to mean
    // something.
    ASSERT_FALSE(a.empty());

    const auto otherSeed = render(R"({"layers": [{"wave": "noise", "duration": 0.1, "seed": 8}]})");
    const auto sameSeed = render(R"({"layers": [{"wave": "noise", "duration": 0.1, "seed": 7}]})");
    EXPECT_NE(otherSeed, sameSeed);
}

struct LengthCase {
    const char* name;
    const char* recipe;
    double seconds;
};

TEST(Synth, ClipLastsUntilItsLastLayerEnds) {
    // The latest end among the layers counts: 0.5 + 0.2 = 0.7 for the offset one. In a tune a beat
    // lasts 60 / tempo seconds and a note without a number takes one beat, so "C4 r:3" at 120 is 4
    // * 0.5 = 2 s, rest included.
    const LengthCase cases[] = {
        {"one layer", R"({"layers": [{"duration": 0.25}]})", 0.25},
        {"offset layer", R"({"layers": [{"duration": 0.1}, {"duration": 0.2, "at": 0.5}]})", 0.7},
        {"earlier long layer", R"({"layers": [{"duration": 1.0}, {"duration": 0.2, "at": 0.3}]})", 1.0},
        {"tune with trailing rest", R"({"tune": {"tempo": 120, "voices": [{"notes": "C4 r:3"}]}})", 2.0},
        {"longest voice", R"({"tune": {"tempo": 60, "voices": [{"notes": "C4"}, {"notes": "E4 G4:2"}]}})", 3.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(render(c.recipe).size(), secondsToSamples(c.seconds)) << c.name;
    }
}

TEST(Synth, EveryWaveStartsAndEndsInSilence) {
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
        // No attack or release asked for: the floor still keeps the edges silent.
        const auto s = render(std::string(R"({"layers": [{"wave": ")") + wave +
                              R"(", "freq": 300, "duration": 0.05, "volume": 1,
                                 "envelope": {"attack": 0, "release": 0}}]})");
        ASSERT_GT(s.size(), 100u) << wave;
        EXPECT_EQ(s.front(), 0.0f) << wave;
        EXPECT_EQ(s.back(), 0.0f) << wave;
        // At volume 1 a square wave is as loud as its envelope, so a value under 0.02 one sample
        // in means a linear ramp of more than 50 samples.
        EXPECT_LT(std::abs(s[1]), 0.02f) << wave;
        EXPECT_LT(std::abs(s[s.size() - 2]), 0.02f) << wave;
        EXPECT_GT(peak(s), 0.5f) << wave;
    }
}

TEST(Synth, LayerIsSilentBeforeItsOffset) {
    const auto s = render(R"({"layers": [{"wave": "square", "duration": 0.1, "at": 0.2}]})");
    EXPECT_EQ(peak(s, 0, secondsToSamples(0.2)), 0.0f);
    EXPECT_GT(peak(s, secondsToSamples(0.2)), 0.4f);
}

struct SweepCase {
    const char* name;
    const char* recipe;
    bool rises;
};

TEST(Synth, PitchSweepMovesTheWayItIsAsked) {
    const SweepCase cases[] = {
        {"linear up", R"({"layers": [{"freq": [200, 2000], "duration": 0.4}]})", true},
        {"exp up", R"({"layers": [{"freq": [200, 2000], "sweep": "exp", "duration": 0.4}]})", true},
        {"linear down", R"({"layers": [{"wave": "saw", "freq": [2000, 200], "duration": 0.4}]})", false},
        {"exp down", R"({"layers": [{"wave": "square", "freq": [2000, 200], "sweep": "exp", "duration": 0.4}]})", false},
        {"noise gets rougher", R"({"layers": [{"wave": "noise", "freq": [8000, 400], "duration": 0.4}]})", false},
    };
    const std::size_t quarter = secondsToSamples(0.1);
    for (const auto& c : cases) {
        const auto s = render(c.recipe);
        // Compares the first and last quarter of the 0.4 s clip. A linear sweep from 200 to 2000
        // Hz averages 425 Hz in the first and 1775 Hz in the last, about 85 crossings against 355,
        // well clear of the factor of two asked for.
        const int first = zeroCrossings(s, 0, quarter);
        const int last = zeroCrossings(s, 3 * quarter, 4 * quarter);
        if (c.rises) EXPECT_GT(last, 2 * first) << c.name;
        else EXPECT_LT(2 * last, first) << c.name;
    }
}

TEST(Synth, ExponentialSweepSpendsMoreTimeLow) {
    // Halfway through an exponential 200->1800 sweep the pitch is 600 Hz, not 1000.
    const auto lin = render(R"({"layers": [{"freq": [200, 1800], "duration": 1}]})");
    const auto exp = render(R"({"layers": [{"freq": [200, 1800], "sweep": "exp", "duration": 1}]})");
    // The window is 0.1 s wide, so one crossing is worth 1 / 0.1 / 2 = 5 Hz and the tolerance of
    // 40 allows 8. The 600 is sqrt(200 * 1800); the 1000 is the plain mean.
    const std::size_t mid = secondsToSamples(0.5), w = secondsToSamples(0.05);
    EXPECT_NEAR(zeroCrossings(lin, mid - w, mid + w) / 0.1 / 2, 1000, 40);
    EXPECT_NEAR(zeroCrossings(exp, mid - w, mid + w) / 0.1 / 2, 600, 40);
}

TEST(Synth, LowpassDarkensAndVibratoWobbles) {
    const auto bright = render(R"({"layers": [{"wave": "noise", "duration": 0.2, "volume": 1}]})");
    const auto dark = render(R"({"layers": [{"wave": "noise", "duration": 0.2, "volume": 1, "lowpass": 500}]})");
    const std::size_t n = bright.size();
    EXPECT_LT(zeroCrossings(dark, 0, n) * 4, zeroCrossings(bright, 0, n));

    // A 5 Hz vibrato of 2 semitones: pitch counted in 20 ms windows spreads far
    // wider than for the steady tone.
    auto spread = [](const std::vector<float>& s) {
        const std::size_t w = secondsToSamples(0.02);
        int lo = 1 << 30, hi = 0;
        // Leaves out the first and last window, where the fades could disturb the count. The clip
        // must be longer than w, or the unsigned subtraction would wrap.
        for (std::size_t i = w; i + w < s.size() - w; i += w) {
            lo = std::min(lo, zeroCrossings(s, i, i + w));
            hi = std::max(hi, zeroCrossings(s, i, i + w));
        }
        return hi - lo;
    };
    const auto steady = render(R"({"layers": [{"freq": 2000, "duration": 0.5}]})");
    const auto wobbly = render(R"({"layers": [{"freq": 2000, "duration": 0.5, "vibrato": {"rate": 5, "depth": 2}}]})");
    EXPECT_LE(spread(steady), 2);
    // 2000 Hz gives 80 crossings in 20 ms. Two semitones either way is a factor of about 1.122, so
    // the counts run from about 71 to 90.
    EXPECT_GE(spread(wobbly), 10);
}

TEST(Synth, TuneNotesSoundOnTheirBeats) {
    // 120 bpm: half a second per beat; the rest in beat 2 is silent.
    const auto s = render(R"({"tune": {"tempo": 120, "voices": [{"wave": "square", "notes": "A4 r C5:0.5 A5:0.5", "gate": 0.5}]}})");
    ASSERT_EQ(s.size(), secondsToSamples(1.5));
    const auto beat = [](double b) { return secondsToSamples(b * 0.5); };
    // With gate 0.5 a note sounds for half its length: A4 for 0.25 s, the half-beat notes for
    // 0.125 s. The windows cover just those parts, as silence inside them would lower the pitch
    // found.
    EXPECT_NEAR(zeroCrossings(s, 0, beat(0.5)) / 0.25 / 2, 440, 10);
    EXPECT_EQ(peak(s, beat(0.5), beat(2)), 0.0f);  // the gate's gap, then the rest
    EXPECT_NEAR(zeroCrossings(s, beat(2), beat(2.25)) / 0.125 / 2, 523, 12);
    EXPECT_NEAR(zeroCrossings(s, beat(2.5), beat(2.75)) / 0.125 / 2, 880, 12);
}

struct EnvelopeCase {
    const char* name;
    Envelope e;
    double t, length, level;
};

TEST(Envelope, LevelFollowsAttackDecaySustainRelease) {
    const Envelope adsr{0.1, 0.2, 0.5, 0.3};
    // Release starts at 1 - 0.3 = 0.7, so 0.85 is halfway down from 0.5, at 0.25. In a length of
    // 0.2, attack and release would need 0.4 together, so both are halved and 0.025 is the middle
    // of a 0.05 attack. Without decay the end of the attack is already at the sustain level, 0.3
    // and not 1.
    const EnvelopeCase cases[] = {
        {"start", adsr, 0, 1, 0},
        {"mid attack", adsr, 0.05, 1, 0.5},
        {"attack peak", adsr, 0.1, 1, 1},
        {"mid decay", adsr, 0.2, 1, 0.75},
        {"sustain", adsr, 0.5, 1, 0.5},
        {"mid release", adsr, 0.85, 1, 0.25},
        {"end", adsr, 1, 1, 0},
        {"past end", adsr, 2, 1, 0},
        {"too short: edges shrink", adsr, 0.025, 0.2, 0.5},
        {"no decay", Envelope{0.1, 0, 0.3, 0.1}, 0.1, 1, 0.3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(envelopeLevel(c.e, c.t, c.length), c.level, 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace tv::test
