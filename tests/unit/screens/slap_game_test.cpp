/*
 * Exercises the slapping game on two levels. The first tests feed left and right button states
 * straight into a HitGame, one step per call, and read back the slap count, the count-down and the
 * result. The later ones play it on a loaded scene: they write a record, open the end screen, tap
 * its small button, wait past the opening pause and then use keys, fingers or taps. Those scene
 * tests depend on the order of these steps, and they judge the outcome by what is shown, logged,
 * played and recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/game_event.h"
#include "platform/scene/components.h"
#include "screens/hit_game.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// ---- the rules alone ----

struct Press {
    // The state of the two halves during one step. Both may be down together, so neither field
    // excludes the other.
    bool left, right;
};
constexpr Press L{true, false};
constexpr Press R{false, true};
constexpr Press None{false, false};
constexpr Press Both{true, true};

// The target of 100 lies far above the presses in the table, so a win cannot close the input
// before the count is read.
int slapsAfter(const std::vector<Press>& presses) {
    HitGame g(100);
    for (Press p : presses) g.step(p.left, p.right);
    return g.palm_count;
}

TEST(HitGameRules, OnlyAlternatingHalvesCount) {
    // The game expects the left half first and swaps sides after each counted slap. {L, R, R, R}
    // therefore stops at 2, because the left is due again, while three times Both gives left,
    // right, left, which is 3.
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int slaps;
    } cases[] = {
        {"the same half twice counts once", {L, L}, 1},
        {"the right half cannot open", {R, R, None}, 0},
        {"left then right", {L, R}, 2},
        {"held right after a right slap", {L, R, R, R}, 2},
        {"both halves at once take the expected one", {Both, Both, Both}, 3},
        {"a pause changes nothing", {L, None, None, R, None, L}, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(slapsAfter(c.presses), c.slaps) << c.what;
}

TEST(HitGameRules, CountDownStartsWithTheFirstSlapAndShowsNineFirst) {
    HitGame g(100);
    // The right half held for thirty steps opens nothing, so the count must still stand at its
    // full 10 afterwards.
    for (int i = 0; i < 30; ++i) {
        const auto idle = g.step(false, true);
        EXPECT_FALSE(idle.shown);
        EXPECT_FALSE(idle.firstCount);
    }
    EXPECT_FLOAT_EQ(g.count, 10);
    const auto first = g.step(true, false);
    EXPECT_EQ(first.slap, HitGame::Slap::fromLeft);
    EXPECT_TRUE(first.firstCount);
    ASSERT_TRUE(first.shown);
    // The count already falls during the opening step, so the first whole number to be seen is 9
    // and never 10.
    EXPECT_EQ(*first.shown, 9);
    const auto second = g.step(false, false);
    EXPECT_FALSE(second.firstCount) << "the count-down is shown once";
    ASSERT_TRUE(second.shown) << "it runs on without slaps";
}

TEST(HitGameRules, TimeRunsOutAfterAboutNineHundredSteps) {
    HitGame g(100);
    g.step(true, false);
    // The opening slap's step counts as the first. The step that reports timeUp is not added,
    // which the tolerance of 2 below absorbs.
    int steps = 1;
    int lastShown = 9;
    // The limit of 2000 ends the loop if the time never runs out, and the check on the number of
    // steps then fails.
    while (!g.step(false, false).timeUp && steps < 2000) {
        ++steps;
        // The count may not climb back: after 9 was seen, it has to stay at or below 10.
        EXPECT_LE(g.count, lastShown + 1.0f);
        lastShown = static_cast<int>(g.count);
    }
    EXPECT_NEAR(steps, 900, 2);
    // Time is up when the count falls to about 1, not 0: the last step before timeUp still had a
    // whole part of 1. Going from 10 to 1 in some 900 steps makes about 0.01 per step.
    EXPECT_EQ(lastShown, 1);
}

TEST(HitGameRules, TheLastSlapWinsOnceAndClosesTheInput) {
    HitGame g(3);
    g.step(true, false);
    g.step(false, true);
    const auto last = g.step(true, false);
    EXPECT_TRUE(last.won);
    EXPECT_FALSE(g.open_input);
    EXPECT_EQ(g.dir, -1) << "the knock-out flies by the last slap's side";
    // After left, right, left the right half would be due, so this press would count if the input
    // were still open.
    const auto after = g.step(false, true);
    EXPECT_EQ(after.slap, HitGame::Slap::none);
    EXPECT_FALSE(after.won);
    EXPECT_FALSE(after.shown) << "a won game's count-down stops";
    EXPECT_EQ(g.palm_count, 3);
}

TEST(HitGameRules, TimeUpBeatsTheLastSlapInTheSameStep) {
    HitGame g(2);
    g.step(true, false);
    // One step takes off about 0.01, so 1.005 drops below 1 in the very step in which the right
    // slap reaches the target of 2.
    g.count = 1.005f;
    const auto last = g.step(false, true);
    EXPECT_EQ(last.slap, HitGame::Slap::fromRight);
    EXPECT_TRUE(last.timeUp);
    EXPECT_FALSE(last.won);
}

// ---- on a scene ----

class SlapGameTest : public GameFixture {
protected:
    SlapGameTest() : GameFixture("endscreen") {}


    std::string text(const std::string& path) const {
        Node* n = cav(path);
        auto* t = n ? n->get<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The scene's game runs as a routine named "loadHit" on the GameEvent node, so the end of that
    // routine marks the end of play.
    bool hitRunning() const { return eng().routines().isRunning(GameEvent::instance->node(), "loadHit"); }

    // Opens the end screen as a death does, with the click lock let go.
    void openEnd() {
        Game::state = Game::States::end;
        Gui::own->showEndInfo();
        run(0.6f);
    }
    // A tap once the last lock has run out (and a newly shown button has started).
    void tap(const std::string& path) {
        eng().frame(kFrame);
        // Stops after 300 frames, so a lock that is never released cannot hang the run.
        for (int i = 0; i < 300 && InputManager::isLock; ++i) eng().frame(kFrame);
        Node* n = cav(path);
        // A failed ASSERT in a helper returns from that helper only; the calling test goes on
        // after it.
        ASSERT_NE(n, nullptr) << path;
        eng().input().click(*n);
        eng().frame(kFrame);
    }
    // The slap game, past its half-second wait.
    void startHit() {
        // With no "me" record, 25 is enough for button 1 to be chosen, as the table below has the
        // change between 19 and 20.
        Tool::record("dieNo", 25);
        openEnd();
        ASSERT_TRUE(shown("end/hit_bts/hit_bt1"));
        tap("end/hit_bts/hit_bt1");
        ASSERT_TRUE(hitRunning());
        run(0.6f);
    }
    // Returns the index of the visible button, or -1 when none is shown. A second visible one is
    // reported as a failure and its index is returned.
    int shownButton() const {
        int which = -1;
        for (int i = 0; i < 3; ++i)
            if (shown("end/hit_bts/#" + std::to_string(i))) {
                EXPECT_EQ(which, -1) << "only one button is shown";
                which = i;
            }
        return which;
    }
};

TEST_F(SlapGameTest, EndScreenChoosesItsSmallButtonByMeAndTheEndCount) {
    // A "me" above zero decides first and is used up by one: {10, 25} shows button 2 and leaves 9,
    // although 25 alone would give button 1. At zero or with no record dieNo decides, 19 giving
    // button 0 and 20 giving button 1, and "me" stays as it was.
    struct Case {
        int me;  // -1: no record
        int dieNo;
        int button;
        int meAfter;  // -1: no record
    } cases[] = {
        {-1, 0, 0, -1}, {0, 19, 0, 0}, {0, 20, 1, 0}, {-1, 40, 1, -1},
        {10, 25, 2, 9}, {1, 0, 2, 0},
    };
    // The screen is switched on directly and not through openEnd, so each row's change to "me"
    // comes from the one setEndBt0 call.
    Tool::enableObj("end", true);
    for (const auto& c : cases) {
        SCOPED_TRACE("me=" + std::to_string(c.me) + " dieNo=" + std::to_string(c.dieNo));
        // Records last from one row to the next, so a row without "me" has to remove what an
        // earlier row wrote.
        if (c.me < 0)
            Tool::removedRecord("me");
        else
            Tool::record("me", c.me);
        Tool::record("dieNo", c.dieNo);
        GameEvent::instance->setEndBt0();
        EXPECT_EQ(shownButton(), c.button);
        // Mapping a missing record to -1 keeps it apart from a record that holds 0.
        EXPECT_EQ(Tool::hasRecord("me") ? Tool::getRecord("me", 0) : -1, c.meAfter);
    }
}

TEST_F(SlapGameTest, OpeningTheEndScreenTwiceCountsMeDownOnce) {
    Tool::record("me", 3);
    openEnd();
    // The second call finds the screen already open, so 3 must become 2 and not 1.
    Gui::own->showEndInfo();
    EXPECT_EQ(shownButton(), 2);
    EXPECT_EQ(Tool::getRecord("me", 0), 2);
}

TEST_F(SlapGameTest, TheCountDownWaitsForTheFirstSlap) {
    startHit();
    EXPECT_FALSE(shown("hit/time"));
    EXPECT_FALSE(shown("hit/said/remark"));
    eng().input().keyDown("right");
    run(0.1f);
    eng().input().keyUp("right");
    run(0.5f);
    EXPECT_FALSE(shown("hit/time")) << "a right slap cannot open";
    eng().input().keyDown("left");
    // A single frame is enough: the slap, the time and the first remark must all appear in the
    // same step.
    eng().frame(kFrame);
    EXPECT_TRUE(shown("hit/time"));
    EXPECT_TRUE(shown("hit/said/remark"));
    EXPECT_EQ(text("hit/time"), "9");
    EXPECT_EQ(text("hit/said/remark"), "话0");
    eng().input().keyUp("left");
    run(0.2f);
    EXPECT_EQ(text("hit/said/remark"), "话0");
    EXPECT_FLOAT_EQ(cav("hit/me")->localScale.x, -1) << "the figure turns to the next hand";
    EXPECT_NEAR(cav("hit/hand")->localPosition.x, -250, 0.01f) << "the hand waits on the other side";
}

TEST_F(SlapGameTest, PhoneModeReadsTheFirstFingerByHalfInEveryStep) {
    Game::isPc = false;
    startHit();
    const ViewMapping view = eng().view();
    Input& input = eng().input();
    // A finger held on the left half: one slap, then nothing until the right half.
    input.pointerDown(1, {200, 400}, eng().scene(), view);
    run(0.2f);
    EXPECT_TRUE(shown("hit/time"));
    // Kept to compare with later, since the next counted slap has to change the remark.
    const std::string afterLeft = text("hit/said/remark");
    // A second finger on the right does not count while the first stays down.
    input.pointerDown(2, {900, 400}, eng().scene(), view);
    run(0.2f);
    // Had the second finger counted as a right slap, the figure would have turned back to 1 by
    // now.
    EXPECT_FLOAT_EQ(cav("hit/me")->localScale.x, -1);
    // The first finger slides from x 200 to 700 without lifting, so the slap must come from its
    // present position and not from a new touch.
    input.pointerMove(1, {700, 400}, eng().scene(), view);
    run(0.2f);
    EXPECT_FLOAT_EQ(cav("hit/me")->localScale.x, 1) << "the right slap turned the figure back";
    EXPECT_NE(text("hit/said/remark"), afterLeft);
    input.pointerUp(1, {700, 400}, eng().scene(), view);
    input.pointerUp(2, {900, 400}, eng().scene(), view);
}

TEST_F(SlapGameTest, LeavingEarlyStopsTheGameAndReopensTheEndScreen) {
    startHit();
    EXPECT_FALSE(shown("end"));
    tap("hit/hit_back");
    EXPECT_FALSE(hitRunning());
    EXPECT_TRUE(shown("end"));
    // The game's node is gone from the scene, not just hidden.
    EXPECT_EQ(cav("hit"), nullptr);
}

TEST_F(SlapGameTest, CommentOpensTheReviewPageAndLeaves) {
    startHit();
    // Sets the point from which the log is searched, so lines from opening the game do not count.
    markLog();
    tap("hit/comment");
    EXPECT_TRUE(saw("toReview"));
    EXPECT_TRUE(saw("open url: https://store.example/review-pc"));
    EXPECT_FALSE(hitRunning());
    EXPECT_EQ(cav("hit"), nullptr);
}

TEST_F(SlapGameTest, OutOfTimeTheFigureGloatsAndTheEndScreenComesBack) {
    startHit();
    const std::uint64_t sounds = eng().mixer().playedSeq();
    eng().input().keyDown("left");
    run(0.1f);
    eng().input().keyUp("left");
    // Has to outlast the roughly 900 steps of the count-down, which take 15 s at sixty steps a
    // second.
    run(15.5f);
    EXPECT_FALSE(hitRunning());
    // The routine has ended, but the game's node stays for the gloating and is removed only during
    // the 3.1 s that follow.
    EXPECT_TRUE(shown("hit/said/bubble"));
    EXPECT_FALSE(shown("hit/said/remark"));
    EXPECT_FALSE(shown("hit/hit_back"));
    const auto played = eng().mixer().playedSince(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), "proud"), played.end());
    run(3.1f);
    EXPECT_EQ(cav("hit"), nullptr);
    EXPECT_TRUE(shown("end"));
    EXPECT_FALSE(Tool::hasRecord("me"));
}

}  // namespace
