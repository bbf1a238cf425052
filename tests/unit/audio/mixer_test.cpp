/*
 * Drives a Mixer over a small in-memory clip library and checks which sources are busy, what was
 * started and which samples come out. Two clocks run apart: advance() moves game time, which frees
 * a source, while render() pulls samples and moves the playback position, so a test can move one
 * and watch the other. The last three tests pick an SDL driver through a process-wide hint, set
 * before openDevice() and reset at the end.
 */
#include <SDL.h>

#include <chrono>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/mixer.h"
#include "platform/log/log.h"

namespace tv::test {
namespace {

// "tone" lasts 0.5 s, "blip" 0.1 s, "loop" 1 s and suggests looping.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(lib.load(R"({"clips": {
            "tone": {"layers": [{"wave": "square", "freq": 100, "duration": 0.5, "volume": 0.8,
                                 "envelope": {"attack": 0, "release": 0}}]},
            "blip": {"layers": [{"freq": 1000, "duration": 0.1}]},
            "loop": {"loop": true, "layers": [{"freq": 200, "duration": 1}]}}})",
                              "test.json"));
        // Taken after the load, so that lines logged by loading or by earlier tests stay out of
        // warnings().
        logSeq = logger().nextSeq();
    }

    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& line : logger().since(logSeq)) {
            if (line.level != LogLevel::Log) out.push_back(line.text);
        }
        return out;
    }

    // Takes whole steps, rounded to the nearest count: 5.0 s at 1.0f / 60 divides to just under
    // 300, and cutting off the fraction would lose a step.
    static void advanceBy(Mixer& m, double seconds, float step = 0.02f) {
        for (long n = std::lround(seconds / step); n > 0; --n) m.advance(step);
    }

    ClipLibrary lib;
    std::uint64_t logSeq = 0;
};

TEST_F(MixerTest, SourceIsBusyForTheClipsDurationThenFree) {
    Mixer m(lib);
    EXPECT_FALSE(m.isPlaying(0));
    EXPECT_EQ(m.clipOn(0), "");
    m.play(0, "tone", 0.5f, true);
    EXPECT_TRUE(m.isPlaying(0));
    EXPECT_EQ(m.clipOn(0), "tone");
    advanceBy(m, 0.48);
    EXPECT_TRUE(m.isPlaying(0));
    // 0.02f lies slightly below 0.02, so the exact sum is about 0.49999999 s; the source must come
    // free all the same.
    advanceBy(m, 0.02);  // 25 steps of 0.02: exactly the clip's half second
    EXPECT_FALSE(m.isPlaying(0));
    EXPECT_EQ(m.clipOn(0), "tone");  // the source keeps its clip
}

struct RestartCase {
    const char* name;
    const char* second;
    bool restart;
    bool restarted;  // busy time counts again from the second call
};

TEST_F(MixerTest, RestartFlagDecidesWhetherABusySourceStartsOver) {
    const RestartCase cases[] = {
        {"same clip, restart", "tone", true, true},
        {"same clip, no restart: left alone", "tone", false, false},
        {"other clip, no restart", "loop", false, true},
    };
    for (const auto& c : cases) {
        Mixer m(lib);
        m.play(0, "tone", 0.5f, true);
        advanceBy(m, 0.3);
        const auto seq = m.playedSeq();
        m.play(0, c.second, 0.5f, c.restart);
        EXPECT_EQ(m.clipOn(0), c.second) << c.name;
        EXPECT_EQ(m.playedSince(seq).size(), c.restarted ? 1u : 0u) << c.name;
        // Tells a fresh start from an untouched one: 0.6 s after the first call the 0.5 s tone is
        // over, but a clip started by the second call has run for 0.3 s, less than either clip's
        // length.
        advanceBy(m, 0.3);
        EXPECT_EQ(m.isPlaying(0), c.restarted) << c.name;
    }
    Mixer m(lib);
    m.play(0, "tone", 0.5f, true);
    advanceBy(m, 0.6);
    m.play(0, "tone", 0.5f, false);  // no longer busy: it plays again
    EXPECT_TRUE(m.isPlaying(0));
}

TEST_F(MixerTest, StopFreesOnlyItsSourceAndSourcesRunIndependently) {
    Mixer m(lib);
    m.play(0, "tone", 0.5f, true);
    m.play(2, "blip", 0.5f, true);
    m.play(3, "loop", 0.5f, true, true);
    advanceBy(m, 0.1);
    EXPECT_TRUE(m.isPlaying(0));
    EXPECT_FALSE(m.isPlaying(2));
    EXPECT_TRUE(m.isPlaying(3));
    m.stop(0);
    EXPECT_FALSE(m.isPlaying(0));
    EXPECT_TRUE(m.isPlaying(3));
    EXPECT_FALSE(m.isPlaying(1));
    m.stop(1);  // stopping an idle source is harmless
    EXPECT_TRUE(warnings().empty());
}

TEST_F(MixerTest, LoopFlagKeepsTheSourceBusyUntilStopped) {
    Mixer m(lib);
    m.play(3, "loop", 0.5f, false, true);
    m.play(1, "loop", 0.5f, false, false);  // the clip's own suggestion does not decide
    advanceBy(m, 5.0, 1.0f / 60);
    EXPECT_TRUE(m.isPlaying(3));
    EXPECT_FALSE(m.isPlaying(1));
    m.stop(3);
    EXPECT_FALSE(m.isPlaying(3));
}

TEST_F(MixerTest, UnknownClipOrSourceWarnsAndPlaysNothing) {
    Mixer m(lib);
    m.play(0, "tone", 0.5f, true);
    const auto seq = m.playedSeq();
    m.play(0, "nope", 0.5f, true);
    EXPECT_EQ(m.clipOn(0), "tone");  // what was playing goes on
    EXPECT_TRUE(m.isPlaying(0));
    m.play(4, "tone", 0.5f, true);
    m.play(-1, "tone", 0.5f, true);
    m.stop(7);
    m.setVolume(9, 1);
    EXPECT_FALSE(m.isPlaying(4));
    EXPECT_EQ(m.clipOn(-3), "");
    EXPECT_TRUE(m.playedSince(seq).empty());
    const auto w = warnings();
    // One line per bad call: the unknown clip, play() on 4 and -1, stop(7), setVolume(9), and the
    // two queries isPlaying(4) and clipOn(-3).
    ASSERT_EQ(w.size(), 7u);
    EXPECT_THAT(w[0], ::testing::HasSubstr("unknown clip \"nope\""));
    EXPECT_THAT(w[1], ::testing::HasSubstr("source 4"));
}

TEST_F(MixerTest, PlayedLogListsEveryStartSinceASequenceNumber) {
    Mixer m(lib);
    m.play(0, "tone", 0.5f, true);
    // Marks a point in the log: playedSince() gives the starts made after it, so "tone" is left
    // out below, while 0 reaches back to the first start.
    const auto seq = m.playedSeq();
    m.play(1, "blip", 0.5f, true);
    m.play(1, "blip", 0.5f, false);  // left alone: not a start
    m.play(1, "blip", 0.5f, true);
    m.play(3, "loop", 0.5f, true, true);
    EXPECT_EQ(m.playedSince(seq), (std::vector<std::string>{"blip", "blip", "loop"}));
    EXPECT_EQ(m.playedSince(0).front(), "tone");
    EXPECT_TRUE(m.playedSince(m.playedSeq()).empty());
}

TEST_F(MixerTest, RenderMixesSourcesAtTheirVolumes) {
    Mixer m(lib);
    const Clip& tone = *lib.find("tone");
    std::vector<float> out(1000, 9.0f);
    m.render(out);
    EXPECT_EQ(peak(out), 0.0f);  // silence overwrites what was there

    // Game time stands still in this test, so source 0 stays busy while render() alone moves its
    // position: samples 0 to 999 here, then 1000 to 1999.
    m.play(0, "tone", 0.5f, true);
    m.render(out);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], tone.at(i) * 0.5f) << i;
    m.setVolume(0, 2.0f);  // clamped to 1
    m.render(out);         // and the next buffer goes on where the last stopped
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], tone.at(1000 + i)) << i;

    // Source 0 is 2000 samples in and source 1 starts at 0. The tone's volume is 0.8, so where
    // both square waves have the same sign the sum nears 1.6, and a peak of 1 shows the cut.
    m.play(1, "tone", 1.0f, true);  // two full-volume copies add up past 1: clamped
    m.render(out);
    EXPECT_LE(peak(out), 1.0f);
    EXPECT_FLOAT_EQ(peak(out), 1.0f);

    m.stop(0);
    m.stop(1);
    m.render(out);
    EXPECT_EQ(peak(out), 0.0f);
}

TEST_F(MixerTest, PlayerLevelsScaleMusicAndEffectsApart) {
    Mixer m(lib);
    const Clip& tone = *lib.find("tone");
    m.setLevels(0.3f, 0.6f);
    m.play(Mixer::kMusicSource, "tone", 0.5f, true);
    m.play(0, "tone", 0.5f, true);
    EXPECT_FLOAT_EQ(m.heardVolume(Mixer::kMusicSource), 0.15f);
    EXPECT_FLOAT_EQ(m.heardVolume(0), 0.3f);
    std::vector<float> out(200);
    m.render(out);
    // Both sources play the same samples in step, so the mix is the tone times 0.5 * 0.3 + 0.5 *
    // 0.6 = 0.45. The tolerance covers rounding in the products and their sum.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], tone.at(i) * 0.45f, 1e-6f) << i;

    m.setLevels(0, 0);  // silent, yet the sources play on in game time
    m.render(out);
    EXPECT_EQ(peak(out), 0.0f);
    EXPECT_TRUE(m.isPlaying(0));
    m.setLevels(-1, 7);  // clamped
    EXPECT_EQ(m.musicLevel(), 0.0f);
    EXPECT_EQ(m.effectsLevel(), 1.0f);
}

TEST_F(MixerTest, RenderEndsAClipOrWrapsALoop) {
    Mixer m(lib);
    const Clip& blip = *lib.find("blip");
    std::vector<float> out(blip.samples.size() + 500);
    m.play(0, "blip", 1.0f, true);
    m.render(out);
    EXPECT_EQ(peak(out, blip.samples.size()), 0.0f);
    m.render(out);  // game time has not moved: still busy, but the samples are spent
    EXPECT_EQ(peak(out), 0.0f);

    // Restart puts the spent position back to 0; with looping on, the clip follows itself inside
    // one buffer without a gap.
    m.play(0, "blip", 1.0f, true, true);
    m.render(out);
    for (std::size_t i = 0; i < 500; ++i) ASSERT_FLOAT_EQ(out[blip.samples.size() + i], blip.at(i)) << i;
}

TEST_F(MixerTest, WithoutADeviceTheMixerIsMutedAndStillKeepsState) {
    // Override priority, since SDL lets an SDL_AUDIODRIVER environment variable win over a hint of
    // normal priority.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
    Mixer m(lib);
    EXPECT_TRUE(m.muted());
    EXPECT_FALSE(m.openDevice());
    EXPECT_FALSE(m.openDevice());
    EXPECT_TRUE(m.muted());
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);  // told once
    EXPECT_THAT(w[0], ::testing::HasSubstr("muted"));

    const auto seq = m.playedSeq();
    m.play(2, "blip", 0.5f, true);
    EXPECT_TRUE(m.isPlaying(2));
    advanceBy(m, 0.1);
    EXPECT_FALSE(m.isPlaying(2));
    EXPECT_EQ(m.playedSince(seq), (std::vector<std::string>{"blip"}));
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// ALSA's library prints its own lines to stderr when a device will not open. With
// nothing listed the device is not asked for: the mixer's one line says it all.
TEST_F(MixerTest, AlsaListingNoOutputMutesWithoutItsOwnLines) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
    // Stays -1 if the audio subsystem does not start; 0 means that it runs and lists no output,
    // the one case this test is for.
    int listed = -1;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        listed = SDL_GetNumAudioDevices(0);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (listed != 0) {
        // GTEST_SKIP returns at once, so the hint has to be reset first.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        GTEST_SKIP() << "this machine's ALSA lists an output or is not there (" << listed << ")";
    }
    ::testing::internal::CaptureStderr();
    {
        // The inner scope destroys the mixer before the capture is read, so lines printed while it
        // closes are checked too.
        Mixer m(lib);
        EXPECT_FALSE(m.openDevice());
        EXPECT_TRUE(m.muted());
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_THAT(w[0], ::testing::HasSubstr("ALSA lists none"));
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST_F(MixerTest, DummyDeviceRunsBesideTheGameThread) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    {
        Mixer m(lib);
        ASSERT_TRUE(m.openDevice()) << SDL_GetError();
        EXPECT_FALSE(m.muted());
        EXPECT_TRUE(m.openDevice());  // already open
        // The device thread renders while the game plays, stops and moves time.
        for (int i = 0; i < 20; ++i) {
            // Odd rounds put "blip" on sources 1 and 3, even rounds a looping "loop" on 0 and 2.
            // Stops fall on rounds 0, 5, 10 and 15, which hit sources 0 to 3 in turn.
            m.play(i % 4, i % 2 ? "blip" : "loop", 0.5f, i % 3 == 0, i % 2 == 0);
            m.advance(0.02f);
            if (i % 5 == 0) m.stop(i % 4);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        m.play(0, "tone", 0.5f, true);
        // However much the device thread has rendered by now, game time decides when the tone is
        // over.
        advanceBy(m, 0.5);
        EXPECT_FALSE(m.isPlaying(0));
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace tv::test
