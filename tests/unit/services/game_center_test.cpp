/*
 * Checks reporting to the game centre: nothing goes out before sign-in, a board keeps the lowest
 * time, an achievement keeps its highest progress, and a chapter's time runs on through restarts.
 */
#include <gtest/gtest.h>

#include "frame/game.h"
#include "services/game_center.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

class GameCenterTest : public GameFixture {
protected:
    GameCenterTest() : GameFixture("game") {}

    GameCenter& signIn() {
        auto* center = eng().scene().root().addChild(Node::create("center"))->add<GameCenter>();
        // Started by hand, so sign-in is complete when the component is returned.
        center->onStart();
        return *center;
    }
};

TEST_F(GameCenterTest, NothingIsReportedBeforeSignIn) {
    // Never started, so it has not signed in and its report must bring no success line.
    GameCenter unsigned_;
    unsigned_.ReportScore("chapter_time_0", 10);
    unsigned_.ShowLeaderboard();
    EXPECT_FALSE(saw("*** HandleScoreReported: success = true"));
}

TEST_F(GameCenterTest, ABoardKeepsTheBestTimeAndTheAchievementItsHighestProgress) {
    GameCenter& center = signIn();
    EXPECT_TRUE(saw("*** HandleAuthenticated: success = true"));
    // Lower is better here: 90, 75 and 120 are all accepted, but 75 remains.
    for (const long long t : {90LL, 75LL, 120LL}) center.ReportScore("chapter_time_1", t);
    EXPECT_EQ(logged("*** HandleScoreReported: success = true"), 3);
    EXPECT_EQ(center.social()->best("chapter_time_1"), 75);
    EXPECT_EQ(center.social()->best("chapter_time_2"), std::nullopt);
    center.ReportProgress("all_deaths", 40);
    center.ReportProgress("all_deaths", 12.5);
    EXPECT_DOUBLE_EQ(center.social()->progress("all_deaths"), 40);
    EXPECT_EQ(logged("*** HandleProgressReported: success = true"), 2);
}

TEST_F(GameCenterTest, AFinishedChapterReportsItsTimeFromItsFirstLoad) {
    GameCenter& center = signIn();
    Game::levelNo = 0;
    Game::game->startChapterClock();
    run(30);
    Game::game->startChapterClock();  // a restart after a death keeps the clock
    run(12);
    Game::game->reportChapterTime();
    // 30 s before the restart plus 12 s after it; a clock set back by the second call would give
    // 12.
    EXPECT_EQ(center.social()->best("chapter_time_0"), 42);
}

}  // namespace
}  // namespace tv
