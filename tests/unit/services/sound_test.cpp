/*
 * Tests the sound component against the mixer, where sources 0 and 1 take effects and source 3
 * carries the background track. Sounds are asked for by clip name or by index in the scene's list,
 * and the tests compare the returned flag, the clip on the source and the list of clips played
 * since a marked point. Time moves only through run, so clip lengths and delays can be checked
 * exactly enough.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/game_fixture.h"

using namespace tv;

namespace {

// The fixture's clips: "de" (0.05 s), "long" (2 s) and the track "bc" (1 s);
// the scene's clip list is ["de", "long", "bc"] and starts "bc" at start-up.
class SoundTest : public GameFixture {
protected:
    static constexpr float kStep = 0.02f;

    SoundTest() : GameFixture("inputsound", kStep) {}

    void SetUp() override {
        // A fatal failure in the base set-up returns only from that function, so the macro is
        // needed to stop here as well.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(Sound::own, nullptr);
        sound = Sound::own;
        markLog();
        // Taken after start-up, so the track the scene started by itself is not part of played().
        playedFrom = eng().mixer().playedSeq();
    }

    std::vector<std::string> played() const { return eng().mixer().playedSince(playedFrom); }

    Sound* sound = nullptr;
    std::uint64_t playedFrom = 0;
};

TEST_F(SoundTest, TheSettingSilencesNamedSoundsOnly) {
    struct Case {
        const char* what;
        int setting;  // 0: never written
        bool namedPlays;
    };
    // The absent case has to come first: once setSound has written a value, it stays for the cases
    // that follow.
    const Case cases[] = {{"absent counts as on", 0, true}, {"on", 1, true}, {"off", -1, false}};
    for (const Case& c : cases) {
        if (c.setting != 0) Sound::setSound(c.setting);
        EXPECT_EQ(Sound::getSound(), c.setting) << c.what;
        // Both sources start each case idle, so isPlaying reflects this case's calls and not a
        // clip left over from the one before.
        eng().mixer().stop(0);
        eng().mixer().stop(1);
        const auto from = eng().mixer().playedSeq();
        EXPECT_EQ(sound->soundAt("de", 0.5f, 0, true), c.namedPlays) << c.what;
        EXPECT_EQ(eng().mixer().isPlaying(0), c.namedPlays) << c.what;
        // Index 1 is "long" in the scene's list, and it must play even with the setting at -1.
        EXPECT_TRUE(sound->soundAt(1, 0.5f, 1, true)) << c.what << ": indexed sounds ignore the setting";
        EXPECT_EQ(eng().mixer().clipOn(1), "long") << c.what;
        const std::vector<std::string> expected =
            c.namedPlays ? std::vector<std::string>{"de", "long"} : std::vector<std::string>{"long"};
        EXPECT_EQ(eng().mixer().playedSince(from), expected) << c.what;
    }
}

TEST_F(SoundTest, NoRestartOnABusySourceIsDroppedAndTheBusyClipGoesOn) {
    ASSERT_TRUE(sound->soundAt("long", 0.5f, 0, true));
    // The 2 s clip still has 1.5 s to go, so the source is busy for the requests below.
    run(0.5f);
    EXPECT_FALSE(sound->soundAt("de", 0.5f, 0, false)) << "named";
    EXPECT_FALSE(sound->soundAt(0, 0.5f, 0, false)) << "indexed";
    EXPECT_FALSE(sound->soundAt("long", 0.5f, 0, false)) << "the same clip is not restarted either";
    EXPECT_EQ(eng().mixer().clipOn(0), "long");
    EXPECT_TRUE(eng().mixer().isPlaying(0));
    EXPECT_EQ(played(), std::vector<std::string>{"long"});

    EXPECT_TRUE(sound->soundAt("de", 0.5f, 1, false)) << "an idle source takes it";
    EXPECT_TRUE(sound->soundAt("de", 0.5f, 0, true)) << "restart replaces the busy clip";
    EXPECT_EQ(eng().mixer().clipOn(0), "de");
}

TEST_F(SoundTest, IndexMinusOneAndIndexesOutsideTheListPlayNothing) {
    EXPECT_FALSE(sound->soundAt(-1, 0.5f, 0, true));
    EXPECT_TRUE(logged().empty()) << "-1 is no sound, not an error";
    // Three clips make 0 to 2 the valid indexes. 3 and -2 are logged as errors, while -1 stays
    // silent.
    EXPECT_FALSE(sound->soundAt(3, 0.5f, 0, true));
    EXPECT_FALSE(sound->soundAt(-2, 0.5f, 0, true));
    EXPECT_EQ(logged("err:sound index=3 of 3"), 1);
    EXPECT_EQ(logged("err:sound index=-2 of 3"), 1);
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(eng().mixer().isPlaying(0));
}

TEST_F(SoundTest, AMissingClipIsLookedUpOnceAndLoggedOnEveryPlay) {
    // The cache has three answers: nullopt for a name not yet looked up, false for one looked up
    // and not found, true for a clip that exists.
    EXPECT_EQ(sound->cachedClip("sound/nosuch"), std::nullopt);
    ASSERT_TRUE(sound->soundAt("long", 0.5f, 0, true));
    // The call returns true although nothing is heard: the request is accepted and even ends the
    // "long" that was playing on the source. The return value therefore does not prove that a clip
    // exists.
    EXPECT_TRUE(sound->soundAt("nosuch", 0.5f, 0, true));
    EXPECT_EQ(sound->cachedClip("sound/nosuch"), std::optional<bool>(false));
    EXPECT_FALSE(eng().mixer().isPlaying(0)) << "the source gets no clip, so nothing is heard";
    EXPECT_TRUE(sound->soundAt("nosuch", 0.5f, 0, true));
    EXPECT_EQ(logged("err:sound=null"), 2);
    EXPECT_EQ(sound->cachedClip("sound/nosuch"), std::optional<bool>(false));
    EXPECT_EQ(sound->cachedClip("sound/long"), std::optional<bool>(true));
    EXPECT_EQ(played(), std::vector<std::string>{"long"});
}

TEST_F(SoundTest, TheScenesTrackLoopsOnTheBackgroundSource) {
    EXPECT_EQ(eng().mixer().clipOn(3), "bc");
    run(2.5f);
    EXPECT_TRUE(eng().mixer().isPlaying(3)) << "the 1 s track loops";
    // Asks for index 1, "long", while "bc" is running; the request must leave the track alone.
    sound->sound_bc(1, 0, true);
    EXPECT_EQ(eng().mixer().clipOn(3), "bc") << "a running track is not restarted";
    sound->stopSound_bc();
    EXPECT_FALSE(eng().mixer().isPlaying(3));
}

TEST_F(SoundTest, ADelayedTrackStartsAfterItsTimeWithTheGivenLooping) {
    // The scene's own track must stop first, since a running one would keep its place.
    sound->stopSound_bc();
    sound->sound_bc(1, 0.5f, false);
    run(0.4f);
    EXPECT_FALSE(eng().mixer().isPlaying(3));
    run(0.2f);
    EXPECT_TRUE(eng().mixer().isPlaying(3));
    EXPECT_EQ(eng().mixer().clipOn(3), "long");
    // The clip started 0.5 s after the request and lasts 2 s, so it ends at about 2.5 s; the clock
    // now stands at 2.7 s.
    run(2.1f);
    EXPECT_FALSE(eng().mixer().isPlaying(3)) << "not looping: the 2 s clip ends";
}

}  // namespace
