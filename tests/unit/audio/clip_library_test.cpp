/*
 * Checks ClipLibrary from reading clip descriptions to the samples it hands out. load returns an
 * error or nothing, so ASSERT_FALSE around it means the file was accepted. The cache tests let
 * several libraries share one scratch folder, like launches one after another, and compare them
 * with a library that has no folder. The StarterSounds tests measure the game's own sounds.json by
 * length, peak, loudness and zero crossings, so an edit to that file can fail them.
 */
#include "audio_test_support.h"
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/cache/disk_cache.h"
#include "support/scratch_folder.h"

namespace tv::test {
namespace {

TEST(ClipLibrary, LoadsFindsAndListsClips) {
    ClipLibrary lib;
    ASSERT_FALSE(lib.load(R"({"clips": {
        "b": {"layers": [{"duration": 0.5}]},
        "a": {"loop": true, "tune": {"tempo": 60, "voices": [{"notes": "C4 D4"}]}}}})",
                          "s.json"));
    // The names come back sorted, although the file lists b first.
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"a", "b"}));
    const Clip* a = lib.find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "a");
    EXPECT_TRUE(a->loops);
    // At tempo 60 a beat takes one second, and the two notes make 2 seconds.
    EXPECT_FLOAT_EQ(a->duration, 2.0f);
    EXPECT_EQ(a->samples.size(), secondsToSamples(2.0));
    EXPECT_FALSE(lib.find("b")->loops);
    EXPECT_EQ(lib.find("c"), nullptr);
    EXPECT_EQ(lib.find(""), nullptr);
}

TEST(ClipLibrary, LaterFileAddsAndReplacesAndBadFileChangesNothing) {
    ClipLibrary lib;
    ASSERT_FALSE(lib.load(R"({"clips": {"a": {"layers": [{"duration": 0.5}]}}})", "one.json"));
    ASSERT_FALSE(lib.load(R"({"clips": {"a": {"layers": [{"duration": 0.25}]}, "b": {"layers": [{"duration": 1}]}}})",
                          "two.json"));
    EXPECT_FLOAT_EQ(lib.find("a")->duration, 0.25f);
    // The new "a" is valid but "c" is not an object, so the whole file is refused: "a" must keep
    // the 0.25 seconds of the second file and "c" must not appear.
    ASSERT_TRUE(lib.load(R"({"clips": {"a": {"layers": [{"duration": 2}]}, "c": 1}})", "three.json"));
    EXPECT_FLOAT_EQ(lib.find("a")->duration, 0.25f);
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"a", "b"}));
}

TEST(ClipLibrary, TooLoudClipIsScaledUnderFullScaleAndSaysSo) {
    ClipLibrary lib;
    // Taken before loading, so the search below sees just the lines logged from here on.
    const auto seq = logger().nextSeq();
    // Two identical full-volume square waves add up to about twice full scale. The clip must come
    // down to 1 or less but stay above 0.9, so that scaling does not make it needlessly quiet.
    ASSERT_FALSE(lib.load(R"({"clips": {"loud": {"layers": [
        {"wave": "square", "freq": 100, "duration": 0.2, "volume": 1},
        {"wave": "square", "freq": 100, "duration": 0.2, "volume": 1}]}}})",
                          "s.json"));
    const Clip* loud = lib.find("loud");
    EXPECT_LE(peak(floats(*loud)), 1.0f);
    EXPECT_GT(peak(floats(*loud)), 0.9f);
    bool told = false;
    for (const auto& line : logger().since(seq)) {
        told |= line.level == LogLevel::Warning && line.text.find("\"loud\"") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

using ClipCacheTest = ScratchFolder;

constexpr const char* kTone = R"({"clips": {"tone": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]}}})";

TEST_F(ClipCacheTest, ALaunchReadsWhatTheLastOneMadeAndRemakesWhatIsDamaged) {
    ClipLibrary plain;
    ASSERT_FALSE(plain.load(kTone, "s.json"));
    // Made without a cache folder, these samples are the yardstick for the launches below.
    const std::vector<std::int16_t> made = plain.find("tone")->samples;
    {
        // The block ends this library before the folder is listed, as a launch would end.
        ClipLibrary first(dir);
        ASSERT_FALSE(first.load(kTone, "s.json"));
        first.makeAllSoon();
        EXPECT_EQ(first.find("tone")->samples, made) << "the worker's clip is the one synthesized in place";
    }
    std::vector<std::filesystem::path> entries;
    for (const auto& e : std::filesystem::directory_iterator(dir / "clips")) entries.push_back(e.path());
    // kTone has one clip, so there is exactly one entry, and its file can be altered below without
    // searching for it.
    ASSERT_EQ(entries.size(), 1u);
    // The file name without its extension is the key in hexadecimal, which lets the test write its
    // own entry under the same key.
    const std::uint64_t key = std::stoull(entries[0].stem().string(), nullptr, 16);

    // A valid entry of other samples is what the next launch plays: it reads the cache.
    // An entry is the peak before scaling (a float), then the 16-bit samples.
    const float quietPeak = 0.25f;
    // 8192 is a quarter of 32768, which agrees with the peak of 0.25 stored before the samples.
    const std::vector<std::int16_t> quiet(10, 8192);
    // Four bytes of peak and ten samples of two bytes make 24.
    std::vector<std::uint8_t> entry(sizeof quietPeak + quiet.size() * sizeof(std::int16_t));
    std::memcpy(entry.data(), &quietPeak, sizeof quietPeak);
    std::memcpy(entry.data() + sizeof quietPeak, quiet.data(), quiet.size() * sizeof(std::int16_t));
    ASSERT_TRUE(DiskCache(dir / "clips").write(key, kSampleRate, entry));
    {
        ClipLibrary second(dir);
        ASSERT_FALSE(second.load(kTone, "s.json"));
        // Ten constant samples cannot come from the recipe, so getting them back shows that the
        // cache was read and nothing was synthesized in its place.
        EXPECT_EQ(second.find("tone")->samples, quiet);
        EXPECT_FLOAT_EQ(second.find("tone")->duration, 10.0f / kSampleRate);
    }
    // With its length forced to 60 bytes the entry no longer holds what was written, so the third
    // library must refuse it and make the tone again.
    std::filesystem::resize_file(entries[0], 60);
    ClipLibrary third(dir);
    ASSERT_FALSE(third.load(kTone, "s.json"));
    EXPECT_EQ(third.find("tone")->samples, made);
    // Read straight from the cache while the third library is still alive, so the repair must have
    // been written by the time find returned.
    const auto rewritten = DiskCache(dir / "clips").read(key, kSampleRate);
    ASSERT_TRUE(rewritten) << "the damaged entry was written anew";
    EXPECT_EQ(rewritten->size(), sizeof(float) + made.size() * sizeof(std::int16_t));
}

TEST_F(ClipCacheTest, AWindowFillsTheCacheAheadAndKeepsOnlyPlayedClipsInMemory) {
    constexpr const char* kThree = R"({"clips": {
        "a": {"layers": [{"wave": "sine", "freq": 220, "duration": 0.1}]},
        "b": {"layers": [{"wave": "square", "freq": 330, "duration": 0.2}]},
        "c": {"layers": [{"wave": "noise", "duration": 0.05}]}}})";
    auto entries = [&] {
        // The folder may not exist until the first entry is written; the error code turns that
        // into a count of 0 instead of an exception.
        std::error_code ec;
        auto it = std::filesystem::directory_iterator(dir / "clips", ec);
        return ec ? 0 : static_cast<int>(std::distance(it, std::filesystem::directory_iterator()));
    };
    {
        ClipLibrary ahead(dir);
        ASSERT_FALSE(ahead.load(kThree, "s.json"));
        ahead.makeAllSoon();
        // The clips are made in the background, so the test polls for up to 5 seconds (500 times
        // 10 ms) and goes on as soon as three entries are there. It does not call find, which
        // could make a clip itself.
        for (int i = 0; i < 500 && entries() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(entries(), 3) << "every clip is in the cache without being played";
    ClipLibrary plain, cached(dir);
    ASSERT_FALSE(plain.load(kThree, "s.json"));
    ASSERT_FALSE(cached.load(kThree, "s.json"));
    // Compares the samples too, since three files alone would not show that their content is
    // right.
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(cached.find(name)->samples, plain.find(name)->samples) << name;
}

// Headless plays time sounds by their durations alone: every clip of the game is
// exactly as long as when it is made, and nothing is synthesized or cached.
TEST_F(ClipCacheTest, LengthsOnlyGiveEachClipItsMadeDurationAndNoSamples) {
    const std::string file = std::string(TV_SOURCE_DIR) + "/content/sounds.json";
    // Just the second library gets a folder, so the check at the end can show that measuring
    // writes nothing there.
    ClipLibrary made, measured(dir);
    ASSERT_FALSE(made.load(readTextFile(file), file));
    ASSERT_FALSE(measured.load(readTextFile(file), file));
    measured.keepLengthsOnly();
    for (const std::string& name : made.names()) {
        const Clip* m = made.find(name);
        const Clip* l = measured.find(name);
        ASSERT_TRUE(m && l) << name;
        EXPECT_GT(m->duration, 0) << name;
        // Compared exactly, not within a tolerance: a length worked out from the recipe must equal
        // the length of the made clip, or headless timing would drift from real play.
        EXPECT_EQ(l->duration, m->duration) << name;
        EXPECT_TRUE(l->samples.empty()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "clips"));
}

// The game's own file: every starter clip is there, sounds like its name in the
// ways a test can tell, and never clips.
class StarterSounds : public ::testing::Test {
protected:
    // Loads the file once for the whole suite, so the tests share one library and need not read it
    // again.
    static void SetUpTestSuite() {
        lib_ = new ClipLibrary;
        const std::string file = std::string(TV_SOURCE_DIR) + "/content/sounds.json";
        const auto error = lib_->load(readTextFile(file), file);
        ASSERT_FALSE(error) << error->describe();
    }
    static void TearDownTestSuite() { delete lib_; }
    static const Clip& clip(const char* name) {
        const Clip* c = lib_->find(name);
        // Throwing lets the function return a reference; GoogleTest reports the exception as a
        // failure of the test that asked for the clip.
        if (!c) throw std::runtime_error(std::string("no clip ") + name);
        return *c;
    }
    static ClipLibrary* lib_;
};
ClipLibrary* StarterSounds::lib_ = nullptr;

// The length limits include both ends, and loops must match exactly.
struct StarterCase {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
};

TEST_F(StarterSounds, AllPresentWithSensibleLengthsAndNoClipping) {
    const StarterCase cases[] = {
        {"jump", 0.08f, 0.4f, false},   {"de", 0.02f, 0.15f, false},     {"click", 0.01f, 0.1f, false},
        {"laugh", 0.5f, 1.5f, false},   {"splash", 0.3f, 1.2f, false},   {"hit", 0.1f, 0.5f, false},
        {"fall_down", 0.4f, 1.5f, false}, {"die", 0.5f, 2.0f, false},    {"win", 0.5f, 2.0f, false},
        {"bc0", 8.0f, 40.0f, true},
    };
    for (const auto& c : cases) {
        const Clip& clip = this->clip(c.name);
        EXPECT_GE(clip.duration, c.minSeconds) << c.name;
        EXPECT_LE(clip.duration, c.maxSeconds) << c.name;
        EXPECT_EQ(clip.loops, c.loops) << c.name;
        EXPECT_LE(peak(floats(clip)), 1.0f) << c.name;
        EXPECT_GT(peak(floats(clip)), 0.1f) << c.name << " is too quiet";
        // Starting and ending on zero avoids a click at either end, and lets a looping clip join
        // without a jump.
        EXPECT_EQ(clip.samples.front(), 0) << c.name;
        EXPECT_EQ(clip.samples.back(), 0) << c.name;
    }
}

TEST_F(StarterSounds, JumpRisesAndSplashDarkens) {
    const auto jump = floats(clip("jump"));
    // The first and last thirds have the same length, so more zero crossings in the last one mean
    // a higher pitch.
    const std::size_t third = jump.size() / 3;
    EXPECT_GT(zeroCrossings(jump, 2 * third, 3 * third), zeroCrossings(jump, 0, third));

    const auto splash = floats(clip("splash"));
    const std::size_t w = secondsToSamples(0.1);
    // Compares the first 0.1 seconds with the last but one, leaving out the very end where the
    // sound fades to nothing. The later window must have less than half the crossings.
    EXPECT_LT(zeroCrossings(splash, splash.size() - 2 * w, splash.size() - w) * 2, zeroCrossings(splash, 0, w));
}

TEST_F(StarterSounds, LaughIsSeveralPulsesFallingInPitch) {
    const auto laugh = floats(clip("laugh"));
    const std::size_t w = secondsToSamples(0.01);
    // Pulses: runs of loud 10 ms windows separated by quiet ones.
    int pulses = 0;
    bool loud = false;
    // Steps in whole windows and leaves out a shorter rest at the end.
    for (std::size_t i = 0; i + w <= laugh.size(); i += w) {
        const bool now = rms(laugh, i, i + w) > 0.06f;
        // Counts just the change from quiet to loud: quiet, loud, loud, quiet, loud gives two
        // pulses.
        if (now && !loud) ++pulses;
        loud = now;
    }
    EXPECT_GE(pulses, 3);
    EXPECT_LE(pulses, 6);
    const auto at = [](double s) { return secondsToSamples(s); };
    // Both windows last 70 ms, so their crossing counts compare directly as pitch.
    EXPECT_LT(zeroCrossings(laugh, at(0.62), at(0.69)), zeroCrossings(laugh, at(0.05), at(0.12)));
}

TEST_F(StarterSounds, BackgroundTuneLoopsOnWholeBars) {
    const Clip& bc = clip("bc0");
    // 120 bpm in 4/4 is 2 s a bar; 8 to 16 bars.
    const float bars = bc.duration / 2.0f;
    // A duration of 17 seconds would be 8.5 bars and fail here: the loop would restart in the
    // middle of a bar.
    EXPECT_FLOAT_EQ(bars, std::round(bars));
    // 8 to 16 bars mean 16 to 32 seconds, a narrower range than the 8 to 40 seconds allowed for
    // bc0 in the table above.
    EXPECT_GE(bars, 8.0f);
    EXPECT_LE(bars, 16.0f);
}

}  // namespace
}  // namespace tv::test

