/*
 * Drives the count-down of level 4 through play time and the wall clock, which move separately.
 * Each test starts from a freshly loaded level, and most then touch the kicker to start the count.
 * From there a test either plays on second by second or takes the focus away and gives it back.
 * Results are read from the scene's nodes, the level's repeating call and the game state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "avatars/player_man.h"
#include "frame/level_scope.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The kicker's corner of chapter 4. The count-down reads the time of day, which
// headless runs pin; the tests move it by hand.
class Kicker : public GameFixture {
protected:
    Kicker() : GameFixture("chapter4") {}

    void SetUp() override {
        // A fatal failure in the base SetUp leaves only that function, so the wrapper is what
        // stops this one too.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        Tool::record("lau3_4", 1);
        Game::game->t_l4 = 0;
        // loadLevel isn't passed the 4, so the level number has to be set before the call.
        Game::levelNo = 4;
        Game::game->loadLevel(0);
        run(0.2f);
        ASSERT_NE(PlayerMan::own, nullptr);
    }

    std::string shown() const { return level("kicker/time")->get<Text>()->text; }
    bool counting() const { return eng().repeaters().isRepeating(levelScope::node(), "timeCount_l4"); }
    // Reads the node's own flag, not its parents'; a missing node counts as inactive.
    bool active(const std::string& path) const { return level(path) && level(path)->activeSelf(); }
    // The man walks into the kicker, who starts counting at once.
    void meetKicker() {
        PlayerMan::own->onTriggerEnter(Contact{level("kicker/m1"), {}, {}});
        run(0.05f);
    }
    // One second of play and of the time of day.
    void second() {
        // The clock moves first, so that the repeating call that falls within the run reads the
        // new second.
        eng().wallClock().advance(1);
        run(1);
    }
};

}  // namespace

TEST_F(Kicker, CountsDownByTheClockAndKicksAtTheFirstMultipleOfThree) {
    meetKicker();
    std::vector<std::string> seen{shown()};
    for (int i = 0; i < 3; ++i) {
        second();
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"60", "59", "58", "57"}));
    EXPECT_TRUE(counting());
    EXPECT_EQ(level("kicker/m1_")->get<Animator>()->state, "init");
    // A call tests the number left by the one before: 57 is already on show without a kick, and
    // the next call kicks while the text moves on to 56. The starting 60, though a multiple of
    // three, sets off nothing.
    second();
    EXPECT_EQ(level("kicker/m1_")->get<Animator>()->state, "kick") << "the fifth call finds 57";
    EXPECT_TRUE(active("kicker/p1"));
    EXPECT_FALSE(counting());
    EXPECT_EQ(shown(), "56");
    // His lunge, then the flight: the man is kicked away at an even speed.
    std::vector<float> moves;
    float x = level("man")->position().x;
    for (int i = 0; i < 20; ++i) {
        run(0.05f);
        const float now = level("man")->position().x;
        // Standing still is dropped, leaving only the steps in which he moved to the right.
        if (now - x > 1e-4f) moves.push_back(now - x);
        x = now;
    }
    // The first and last steps may cover only part of a sample, so they are cut off below; five
    // moves leave at least three to compare.
    ASSERT_GE(moves.size(), 5u);
    const auto [least, most] = std::minmax_element(moves.begin() + 1, moves.end() - 1);
    EXPECT_NEAR(*least, *most, 0.02f);
    EXPECT_EQ(Game::state, Game::States::end) << "then dead";
}

TEST_F(Kicker, TheRedCurtainFallsWhenHeStartsCounting) {
    meetKicker();
    run(1.05f);
    EXPECT_TRUE(active("kicker/p0"));
    EXPECT_NEAR(level("kicker/p0/0")->localScale.y, 22, 1e-3);
    EXPECT_NEAR(level("kicker/p0/1")->position().y, -1.3f, 1e-3);
}

TEST_F(Kicker, AMinuteAwayFromTheGameWins) {
    meetKicker();
    eng().input().setAppFocus(false);
    EXPECT_FALSE(active("kicker/m1_"));
    EXPECT_FALSE(counting());
    // No frame runs while the focus is away, so the win must come from the focus change itself. 61
    // seconds overshoot the 60, yet the text stops at 0.
    eng().wallClock().advance(61);
    eng().input().setAppFocus(true);
    EXPECT_EQ(shown(), "0");
    EXPECT_TRUE(active("m2"));
    EXPECT_FALSE(active("kicker/tor"));
    EXPECT_TRUE(active("kicker/win"));
    EXPECT_FALSE(active("kicker/p2"));
    EXPECT_FALSE(counting());
    run(5);
    EXPECT_EQ(Game::state, Game::States::playing);
}

TEST_F(Kicker, BackWithinTheMinuteHeGoesOnCounting) {
    meetKicker();
    eng().input().setAppFocus(false);
    eng().wallClock().advance(30);
    eng().input().setAppFocus(true);
    EXPECT_TRUE(active("kicker/m1_"));
    EXPECT_TRUE(counting());
    // Long enough for a one-second repeat to fire; the wall clock stays put, so 60 - 30 leaves 30.
    run(1.05f);
    EXPECT_EQ(shown(), "30");
    EXPECT_FALSE(active("m2"));
}

// The rule is the kicker's: without his count-down, focus changes do nothing.
TEST_F(Kicker, FocusMeansNothingBeforeTheCountDown) {
    eng().input().setAppFocus(false);
    // Twice the minute that would win once the count is running.
    eng().wallClock().advance(120);
    eng().input().setAppFocus(true);
    EXPECT_TRUE(active("kicker/m1"));
    EXPECT_FALSE(active("m2"));
    EXPECT_FALSE(counting());
}
