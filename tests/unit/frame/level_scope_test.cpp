/*
 * Checks that work set going by a level ends with that level: delayed calls, sequences, routines,
 * repeats and tweens on the figure. Two tables give the kinds of work and the ways to leave, and
 * the main test tries each pair. Work is started a second ahead, the level is left at 0.3 s and
 * the clock then runs past the due time. Other tests cover what must survive, such as calls made
 * on the start screen, and a scene loaded anew.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "frame/level_scope.h"
#include "frame/script_kit.h"
#include "platform/routine/routine.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

class LevelScopeTest : public GameFixture {
protected:
    LevelScopeTest() : GameFixture("death") {}

    void playChapter1() {
        // The number has to be set first, as loadLevel(0) loads the chapter it names. The half
        // second after it lets the level settle before work is started.
        Game::levelNo = 1;
        Game::game->loadLevel(0);
        run(0.5f);
    }
    bool endShown() const { return cav("end")->activeSelf(); }
    void markSounds() { soundsFrom_ = eng().mixer().playedSeq(); }
    int played(const std::string& clip) const {
        const auto names = eng().mixer().playedSince(soundsFrom_);
        return static_cast<int>(std::count(names.begin(), names.end(), clip));
    }

    std::uint64_t soundsFrom_ = 0;
};

// The routine keeps the pointer across its wait, so the counter has to live until it has run or
// been dropped. The tests keep theirs on the stack through the whole run.
Routine countAfter(float seconds, int* count) {
    co_await wait(seconds);
    ++*count;
}

// Each way a level sets work going for later, a second off.
const std::pair<const char*, std::function<void(int*)>> kLaterWork[] = {
    {"a delayed call", [](int* n) { Game::delay_do([n] { ++*n; }, 1); }},
    {"a sequence", [](int* n) { engine().tweens().sequence()->appendInterval(1).appendCallback([n] { ++*n; }); }},
    {"a routine of the level", [](int* n) { engine().routines().start(levelScope::owner(), "", countAfter(1, n)); }},
    {"a repeat of the level",
     [](int* n) { engine().repeaters().repeat(levelScope::owner(), "r", 1, 1, [n] { ++*n; }); }},
    {"a routine on the figure",
     [](int* n) { engine().routines().start(kit::playerNode(), "", countAfter(1, n)); }},
    {"a tween of the figure",
     [](int* n) { engine().tweens().moveX(kit::playerNode(), 0, 1)->setRelative().onComplete([n] { ++*n; }); }},
};

// The first way puts a new level in the old one's place, the second leaves no level at all; work
// must be dropped in both.
const std::pair<const char*, std::function<void()>> kWaysOut[] = {
    {"the chapter loaded again", [] { Game::game->loadLevel(0); }},
    {"the start screen", [] { Gui::own->showStart(); }},
};

}  // namespace

TEST_F(LevelScopeTest, WorkALevelSetGoingIsDroppedWhenTheLevelIsLeft) {
    for (const auto& [way, leave] : kWaysOut)
        for (const auto& [work, start] : kLaterWork) {
            SCOPED_TRACE(std::string(work) + ", then " + way);
            playChapter1();
            int ran = 0;
            start(&ran);
            // The work is due after 1 s, so it is still pending when the level is left.
            run(0.3f);
            leave();
            // 2.3 s after the start, well past the due time. A new level may be up by now, and it
            // must not run the old one's work either.
            run(2);
            EXPECT_EQ(ran, 0);

            // The other half of the check: without it, work that never ran at all would pass as
            // dropped.
            playChapter1();
            int fresh = 0;
            start(&fresh);
            run(1.2f);
            EXPECT_GE(fresh, 1) << "the same work of a level still up runs";
            leave();
        }
}

// A trap's death a second off when the player leaves: no record, no picture,
// no end screen, no sound of the old level in what came next.
TEST_F(LevelScopeTest, ATrapsPendingDeathDiesWithItsLevel) {
    for (const auto& [way, leave] : kWaysOut) {
        SCOPED_TRACE(way);
        playChapter1();
        markSounds();
        // Two delays in a row: the death comes at 1 s and its end screen half a second later. The
        // 3 s run below goes past both.
        Game::delay_do([] { Game::game->playerDie(0.5f, "die_trap", true); }, 1);
        run(0.3f);
        leave();
        // Taken after leaving and not written as a fixed state, since the two ways out need not
        // end in the same one.
        const Game::States left = Game::state;
        run(3);
        EXPECT_FALSE(Tool::hasRecord("die_trap"));
        // A death's picture is named after its tag.
        EXPECT_FALSE(std::filesystem::exists(eng().dataDir() / "die_trap.png"));
        EXPECT_FALSE(endShown());
        EXPECT_EQ(Game::state, left);
        EXPECT_EQ(played("manDie"), 0);
        EXPECT_EQ(played("laugh"), 0);
    }
}

TEST_F(LevelScopeTest, TheStartScreensOwnCallsOutliveAChapterLoad) {
    playChapter1();
    Gui::own->showStart();
    int ran = 0;
    Game::delay_do([&ran] { ++ran; }, 1);
    // With no level up there is no scope, so the call just made belongs to none and a later
    // chapter load has nothing to cancel it by.
    EXPECT_EQ(levelScope::node(), nullptr);
    run(0.3f);
    // Takes half a second itself, so the call is due while the new chapter is up: 0.3 + 0.5 + 1 =
    // 1.8 s in all.
    playChapter1();
    run(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(LevelScopeTest, ADeathsEndStillCancelsTheLevelsPendingCalls) {
    playChapter1();
    int ran = 0;
    Game::delay_do([&ran] { ++ran; }, 1.5f);
    // The end comes at 0.5 s, a full second before the call is due, and cancels it although the
    // level is still there.
    Game::game->playerDie(0.5f, "", false);
    run(2);
    EXPECT_TRUE(endShown());
    EXPECT_EQ(ran, 0);
}

// A new game loads the scene anew with a level still up: the old scope goes with
// the old scene and binds nothing made in the new one.
TEST_F(LevelScopeTest, ANewSceneIsFreeOfTheOldLevelsScope) {
    playChapter1();
    // The statics are cleared as part of the reload; left alone they would still speak of the old
    // scene.
    eng().reloadScene([] { resetSceneStatics(); });
    run(0.1f);
    EXPECT_EQ(levelScope::node(), nullptr);
    int ran = 0;
    // Set on the tweens themselves and not through delay_do, so this checks that a bare tween is
    // not tied to the old scope and dropped with it.
    eng().tweens().delayedCall(0.5f, [&ran] { ++ran; });
    run(1);
    EXPECT_EQ(ran, 1);
}
