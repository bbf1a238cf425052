/*
 * Tests the settings screen by opening it, tapping its nodes and running the engine frame by
 * frame. The bird's talk is driven by records: tapBird_no counts the story lines heard, set_back
 * marks the story as finished, and from then on start_type picks the comment. Difficulty and sound
 * are checked both as stored values and as what the screen shows when it opens. The rain is
 * started through GameEvent and followed over time, since it drops each fish after a varying delay
 * and releases the lock and writes its record later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frame/game_event.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The settings playground on a tiny scene: the flying bird and its lines, the
// difficulty switch, the sound switch and the rain that brings the fish.
class SettingsTest : public GameFixture {
protected:
    SettingsTest() : GameFixture("settings") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(Gui::own, nullptr);
        ASSERT_NE(GameEvent::instance, nullptr);
    }

    void open() {
        Gui::own->showSet();
        step();
    }
    Node* bird() const { return cav("set/set_bird"); }
    // Compares the text's key and not its wording, so the tests don't depend on the language.
    std::string birdLine() const { return cav("set/lau/line")->get<Text>()->key; }
    // One tap on the bird, then the wait until it flies again.
    std::string tapBird() {
        // Calls the bird's script directly instead of clicking, then reads the line before the
        // wait that lets the speech close.
        InputManager::tapBird(bird());
        const std::string key = birdLine();
        run(Game::getText_time(cav("set/lau/line")) + 0.1f);
        return key;
    }
    bool interactable(const std::string& path) const { return cav(path)->get<Button>()->interactable; }
    Color label(int entry) const { return cav("set/levels")->child(entry)->child(0)->get<Text>()->color; }
    // Accepts any clearly green shade, while black has to match exactly.
    static bool green(Color c) { return c.g > 0.5f && c.r < 0.3f && c.b < 0.3f; }
    static bool black(Color c) { return c.r == 0 && c.g == 0 && c.b == 0; }
};

TEST_F(SettingsTest, TheBirdTurnsRoundNearEachEndOfItsFlight) {
    Gui::own->showSet();
    // The flight starts 3 units outside the left edge and its right end mirrors this. With a left
    // bound of -5 it would run from -8 to 8, and the bird would have to face left from 7.7 on and
    // right up to -7.7.
    const float left = InputManager::lBound - 3;
    ASSERT_NEAR(bird()->position().x, left, 1e-4);
    // Frame by frame over a flight there and back: near the right end it looks
    // left, near the left end right, and in between it keeps the way it faced.
    float facing = bird()->localScale.x;
    bool turnedLeft = false, turnedBack = false;
    // 6.2 s of single frames cover the way there and back, so that no turn slips between two
    // looks.
    for (int frame = 0; frame < static_cast<int>(6.2f / kFrame); ++frame) {
        run(kFrame);
        const float x = bird()->position().x;
        const float scale = bird()->localScale.x;
        EXPECT_FLOAT_EQ(std::fabs(scale), 0.7f);
        EXPECT_FLOAT_EQ(bird()->localScale.y, 0.7f);
        if (x >= -0.3f - left) {
            EXPECT_FLOAT_EQ(scale, -0.7f) << "x=" << x;
            turnedLeft = true;
        } else if (x <= left + 0.3f) {
            EXPECT_FLOAT_EQ(scale, 0.7f) << "x=" << x;
            // The bird begins at the left end already facing right, so a return counts only after
            // it has been seen turned left.
            turnedBack = turnedBack || turnedLeft;
        } else {
            // Compared with the frame before, so a turn anywhere between the two ends is caught
            // where it happens.
            EXPECT_FLOAT_EQ(scale, facing) << "turned mid-flight at x=" << x;
        }
        facing = scale;
    }
    EXPECT_TRUE(turnedLeft);
    EXPECT_TRUE(turnedBack);
}

TEST_F(SettingsTest, ATappedBirdHoldsStillWhileItTalks) {
    open();
    run(1);
    eng().input().click(*bird());
    step();
    EXPECT_EQ(birdLine(), "set_0");
    EXPECT_TRUE(shown("set/lau"));
    EXPECT_FALSE(bird()->get<Animator>()->enabled);
    EXPECT_TRUE(InputManager::isLock);
    const float talk = Game::getText_time(cav("set/lau/line"));
    // The checks below look 0.1 s before and after the end of the talk, which makes sense only for
    // a line of some length.
    ASSERT_GT(talk, 0.3f);
    const float x = bird()->position().x;
    run(talk - 0.1f);
    EXPECT_FLOAT_EQ(bird()->position().x, x);
    EXPECT_TRUE(shown("set/lau"));
    // Moves from 0.1 s before the end of the talk to 0.1 s after it, where the speech closes and
    // the animator runs again.
    run(0.2f);
    EXPECT_FALSE(shown("set/lau"));
    EXPECT_TRUE(bird()->get<Animator>()->enabled);
    // The flight needs a few more frames before its position differs from the one it was held at.
    run(0.1f);
    EXPECT_NE(bird()->position().x, x);
}

TEST_F(SettingsTest, SevenLinesOpenTheOilAndThenTheWayBack) {
    open();
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        // Checked before the tap, so n is the number of lines already heard: the oil opens after
        // the third line, and the way back only after the seventh.
        EXPECT_EQ(interactable("set/info/oil"), n > 2);
        EXPECT_FALSE(shown("set/setBack"));
        EXPECT_EQ(tapBird(), "set_" + std::to_string(n));
        EXPECT_EQ(Tool::getRecord("tapBird_no", 0), n + 1);
    }
    EXPECT_TRUE(shown("set/setBack"));
    EXPECT_TRUE(Tool::hasRecord("set_back"));
    // From then on the bird comments and stops counting.
    EXPECT_EQ(tapBird(), "set_7");
    EXPECT_EQ(Tool::getRecord("tapBird_no", 0), 7);
}

TEST_F(SettingsTest, TheBirdCommentsOnHowTheLastRunEnded) {
    // With the story marked as finished, the first tap already gives a comment.
    Tool::recordWithLevel("set_back", 1, -1);
    open();
    const struct {
        std::optional<int> startType;
        const char* line;
    } cases[]{{std::nullopt, "set_7"}, {0, "set_7"}, {1, "set_8"}, {2, "set_9"}, {3, "set_10"},
              {4, "set_7"},            {5, "set_11"}, {6, "set_7"}, {8, "set_7"}};
    // The case without a start_type must come first, because the records written by later cases
    // stay. Types 1, 2, 3 and 5 have lines of their own; the others, like a missing record, get
    // set_7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.startType) Tool::record("start_type", *c.startType);
        markLog();
        EXPECT_EQ(tapBird(), c.line);
        EXPECT_TRUE(saw("type=" + std::to_string(c.startType.value_or(0))));
    }
    EXPECT_FALSE(Tool::hasRecord("tapBird_no"));
}

// A count kept by another chapter's list outlives a forgotten "set_back" (the
// prologue replayed); the bird still lets the player out.
TEST_F(SettingsTest, ACountPastTheStoryStillOpensTheWayBack) {
    Tool::record("tapBird_no", 9);
    open();
    // Only set_0 to set_6 tell the story, so a count of 9 falls back to the last of them, and that
    // line opens the way back as usual.
    EXPECT_EQ(tapBird(), "set_6");
    EXPECT_TRUE(shown("set/setBack"));
    EXPECT_TRUE(Tool::hasRecord("set_back"));
}

TEST_F(SettingsTest, TheDifficultySwitchLightsOneEntryAndStoresIt) {
    open();
    // Ends on 0, so the first entry is also reached by switching and not only as a starting state.
    for (int a : {1, 2, 0}) {
        SCOPED_TRACE(a);
        eng().input().click(*cav("set/levels")->child(a));
        step();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(i == a ? green(label(i)) : black(label(i))) << "entry " << i;
        // The fallback is -1 because 0 is a valid difficulty; a value that was never stored can't
        // pass for it.
        EXPECT_EQ(Tool::getRecord("easy", -1), a);
        // Waits out the lock of the click, which would swallow the next one.
        run(0.6f);
    }
}

TEST_F(SettingsTest, TheScreenOpensOnTheStoredDifficulty) {
    Tool::record("easy", 2);
    open();
    EXPECT_TRUE(green(label(2)));
    EXPECT_TRUE(black(label(0)));
    EXPECT_TRUE(black(label(1)));
}

TEST_F(SettingsTest, TheSpeakerShowsTheSoundSetting) {
    const struct {
        std::optional<int> setting;
        bool on;
    } cases[]{{std::nullopt, true}, {1, true}, {-1, false}};
    // The case without a setting comes first, as the sound setting stays once stored; a missing
    // one counts as on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or(0));
        if (c.setting) Sound::setSound(*c.setting);
        open();
        EXPECT_EQ(shown("set/sound1"), c.on);
        EXPECT_EQ(shown("set/sound0"), !c.on);
        // Closed after each case so that the next opening has to show the new setting.
        Gui::own->hideSet();
    }
}

TEST_F(SettingsTest, TheFishOfAPastRainComeOnceHoweverOftenTheScreenOpens) {
    // With the rain recorded, opening the screen brings the fish without any new rain.
    Tool::recordWithLevel("rain", 1, -1);
    open();
    Gui::own->hideSet();
    open();
    // The log and the node count must agree: the second opening neither adds the fish again nor
    // leaves a copy.
    EXPECT_EQ(logged("add fish"), 1);
    int copies = 0;
    for (const auto& c : cav("set")->children()) copies += c->name() == "set_fishs" ? 1 : 0;
    EXPECT_EQ(copies, 1);
    eng().input().click(*cav("set/set_fishs/fish0"));
    step();
    EXPECT_TRUE(Tool::hasRecord("fish"));
    EXPECT_TRUE(shown("set/set_fishs/man"));
}

TEST_F(SettingsTest, TheRainDropsTwoFishOnWholeSecondsAndComesOnce) {
    open();
    GameEvent::instance->rain_0();
    step();
    ASSERT_NE(cav("rain"), nullptr);
    ASSERT_NE(cav("set/set_fishs"), nullptr);
    EXPECT_TRUE(InputManager::isLock);
    Node* fish0 = cav("set/set_fishs/fish0");
    Node* fish1 = cav("set/set_fishs/fish1");
    // Each fish waits 6 units above its resting place: fish0 at 4 over -2, fish1 at 6.6 over 0.6.
    EXPECT_NEAR(fish0->position().y, -2 + 6, 1e-4);
    EXPECT_NEAR(fish1->position().y, 0.6f + 6, 1e-4);

    // A second rain while this one falls does nothing, not even a lock.
    InputManager::lockScreen(0, true);
    GameEvent::instance->rain_0();
    step();
    EXPECT_FALSE(InputManager::isLock);
    // Puts back a lock far longer than the test, so that the unlocking seen below must come from
    // the rain and not from a lock running out.
    InputManager::lockScreen(1000, true);

    std::optional<float> fell0, fell1, unlocked;
    float t = 0;
    // Notes the first frame in which each thing happens. 25 s leaves room for the latest start of
    // the second fall, at 19 s.
    while (t < 25) {
        run(kFrame);
        t += kFrame;
        if (!fell1 && fish1->position().y < 6.6f - 1e-3f) fell1 = t;
        if (!fell0 && fish0->position().y < 4 - 1e-3f) fell0 = t;
        if (!unlocked && !InputManager::isLock) unlocked = t;
    }
    ASSERT_TRUE(fell0 && fell1 && unlocked);
    // Each fish starts its fall on a whole second after the rain began.
    const float whole1 = std::round(*fell1), whole0 = std::round(*fell0);
    EXPECT_NEAR(*fell1, whole1, 0.05f);
    EXPECT_NEAR(*fell0, whole0, 0.05f);
    EXPECT_GE(whole1, 5);
    EXPECT_LE(whole1, 9);
    EXPECT_GE(whole0, 10);
    EXPECT_LE(whole0, 19);
    EXPECT_NEAR(fish0->position().y, -2, 1e-3);
    EXPECT_NEAR(fish1->position().y, 0.6f, 1e-3);
    // The player gets control back half a second after the later fish begins to fall, while the
    // rain is still going.
    EXPECT_NEAR(*unlocked, *fell0 + 0.5f, 0.05f);

    // The record is written only when the rain is over: still missing after 25 s, there after
    // another 7 s, when the rain's node is gone as well.
    EXPECT_FALSE(Tool::hasRecord("rain"));
    run(7);
    EXPECT_EQ(cav("rain"), nullptr);
    EXPECT_TRUE(Tool::hasRecord("rain"));
}

}  // namespace
