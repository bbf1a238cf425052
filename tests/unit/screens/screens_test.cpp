/*
 * Plays through the screens around the start screen by tapping nodes, ending text edits, turning
 * the wheel and pressing keys, then checks visibility, records and the game state. The record
 * start_type decides what the play button leads to: the chapter, a timed warning, a typed question
 * or the continue screen. The record levelNo, together with gameOver, decides how many entries the
 * chapter list offers. Since the screens are built from these records, a test has to write them
 * before it opens the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/focus.h"
#include "controls/scroll_view.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The start screen's buttons, the warnings, the typed answer, the continue
// screen and the chapter list on a tiny scene, in desktop mode.
class ScreensTest : public GameFixture {
protected:
    ScreensTest() : GameFixture("screens") {}

    void SetUp() override {
        // A fatal failure in the base setup would otherwise end only that function, and the checks
        // below would run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(Gui::own, nullptr);
        ASSERT_EQ(Game::state, Game::States::start);
    }

    // A tap as the player makes it; the dispatch's own lock is let go first.
    void tap(const std::string& path) {
        // The wait is fixed and does not look at the lock, so a test that leaves a lock longer
        // than 0.6 s has to let it run out itself before tapping again.
        run(0.6f);
        Node* n = cav(path);
        ASSERT_NE(n, nullptr) << path;
        eng().input().click(*n);
        step();
    }
    void playAs(int startType) {
        // The play button reads this record when it is tapped, so it must be written first.
        Tool::record("start_type", startType);
        tap("start/play");
    }
    // Gives null once the question screen is gone, which makes answer() stop with a failure
    // instead of using a missing field.
    InputField* answerField() const {
        Node* n = cav("warn2/input");
        return n ? n->get<InputField>() : nullptr;
    }
    void answer(const std::string& text) {
        InputField* field = answerField();
        ASSERT_NE(field, nullptr);
        // Ends the edit with the whole text at once; no single keys are typed.
        eng().input().endEdit(*field, text);
        step();
    }
    // Index 0 is the prologue and index n is chapter n - 1, so chapter 2 is entry 3.
    Node* entry(int index) const { return cav("chapter/sv/view/Content")->child(index); }
    int shownEntries() const {
        int shown = 0;
        // The list holds eight entries in the scene whether or not they are listed; those not
        // listed or scrolled out of the window are inactive.
        for (int i = 0; i < 8; ++i) shown += entry(i)->activeSelf() ? 1 : 0;
        return shown;
    }
    ScrollView* scroll() const { return cav("chapter/sv")->get<ScrollView>(); }
};

TEST_F(ScreensTest, PlayStartsTheChapterForTypesZeroAndFour) {
    for (int type : {0, 4}) {
        SCOPED_TRACE(type);
        playAs(type);
        EXPECT_EQ(Game::state, Game::States::playing);
        EXPECT_EQ(Game::levelNo, 0);
        EXPECT_FALSE(shown("start"));
        // Brings the start screen back, because the next type is again started from its play
        // button.
        Gui::own->showStart();
    }
}

TEST_F(ScreensTest, PlayWithAnUnknownTypeDoesNothing) {
    playAs(9);
    EXPECT_TRUE(shown("start"));
    EXPECT_EQ(Game::state, Game::States::start);
    EXPECT_EQ(cav("warn2"), nullptr);
}

TEST_F(ScreensTest, WarningsComeOverTheBackdropAndGoBackToTheStart) {
    for (int type : {1, 5}) {
        SCOPED_TRACE(type);
        const std::string warn = "warn" + std::to_string(type);
        playAs(type);
        EXPECT_FALSE(shown("start"));
        ASSERT_TRUE(shown(warn));
        EXPECT_TRUE(shown("bc_line/="));
        EXPECT_GT(cav(warn)->siblingIndex(), cav("bc_line")->siblingIndex()) << "the warning is drawn above the backdrop";
        // The warning closes by itself after about 3.5 s: it still shows at 3.4 s and is gone at
        // 3.6 s, together with its backdrop sign.
        run(3.4f);
        EXPECT_TRUE(shown(warn));
        run(0.2f);
        EXPECT_FALSE(shown(warn));
        EXPECT_FALSE(shown("bc_line/="));
        EXPECT_TRUE(shown("start"));
        EXPECT_EQ(Game::state, Game::States::start);
    }
    // A second warning of a kind reuses its screen.
    playAs(1);
    // This was the second warning of type 1 in the test, so a screen loaded anew each time would
    // be counted twice.
    int copies = 0;
    for (const auto& c : eng().canvas()->children()) copies += c->name() == "warn1" ? 1 : 0;
    EXPECT_EQ(copies, 1);
}

TEST_F(ScreensTest, WarnExitClosesTheWarningAtOnce) {
    playAs(5);
    // Closes the warning long before its own 3.5 s are over.
    tap("warn5/warn_exit");
    EXPECT_FALSE(shown("warn5"));
    EXPECT_TRUE(shown("start"));
}

TEST_F(ScreensTest, ContinueScreenGivesWayToTheStartUnlessADialogIsOpen) {
    playAs(8);
    EXPECT_FALSE(shown("start"));
    EXPECT_TRUE(shown("contin"));
    EXPECT_TRUE(shown("bc_line/+"));
    // Left alone, the continue screen closes itself after about three seconds.
    run(3.05f);
    EXPECT_FALSE(shown("contin"));
    EXPECT_FALSE(shown("bc_line/+"));
    EXPECT_TRUE(shown("start"));
    EXPECT_TRUE(saw("hide contin "));

    playAs(8);
    // An object of this name on the canvas is enough to keep the screen open; 3.5 s is well past
    // the time at which it closed above.
    eng().canvas()->addChild(Node::create("contin_dialog"));
    run(3.5f);
    EXPECT_TRUE(shown("contin"));
    EXPECT_FALSE(shown("start"));
}

TEST_F(ScreensTest, HideContinusWithoutTheScreenOnlyLogs) {
    // The log line comes even when there is nothing to hide, and the start screen is left as it
    // is.
    Gui::own->hideContinus();
    EXPECT_TRUE(saw("hide contin "));
    EXPECT_TRUE(shown("start"));
}

// One typed answer: startType picks the question, and checkpoint names the record that a right
// answer sets.
struct AnswerCase {
    int startType;
    std::string text;
    std::string checkpoint;  // empty: the answer is wrong
};

class TypedAnswerTest : public ScreensTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TypedAnswerTest, RightAnswersSetTheirCheckpointAndWrongOnesEmptyTheField) {
    const AnswerCase& c = GetParam();
    playAs(c.startType);
    EXPECT_FALSE(shown("start"));
    ASSERT_TRUE(shown("warn2"));
    EXPECT_EQ(eng().input().focusedField(), answerField()) << "desktop mode types at once";
    // Filled beforehand, so that an empty field after a wrong answer shows it was cleared and not
    // merely never written.
    answerField()->text = c.text;
    answer(c.text);
    step();
    if (c.checkpoint.empty()) {
        ASSERT_TRUE(shown("warn2"));
        EXPECT_EQ(answerField()->text, "");
        EXPECT_EQ(cav("warn2/input/text")->get<Text>()->text, "") << "the shown text goes too";
        EXPECT_EQ(Tool::getRecord("start_type", 0), c.startType);
        // A wrong answer must leave neither checkpoint behind, whichever question was asked.
        EXPECT_FALSE(Tool::hasRecord("flower") || Tool::hasRecord("ship"));
        EXPECT_EQ(Game::state, Game::States::start);
        return;
    }
    // A right answer removes the screen from the tree instead of hiding it.
    EXPECT_EQ(cav("warn2"), nullptr);
    EXPECT_TRUE(Tool::hasRecord(c.checkpoint));
    // Type 4 starts the chapter directly, so the play button does not ask the question again.
    EXPECT_EQ(Tool::getRecord("start_type", 0), 4);
    EXPECT_EQ(Game::state, Game::States::playing);
}

// Answers belong to one question: plover is right for type 3 and wrong for type 2. The comparison
// heeds case, so Bluefeather fails, while both Chinese spellings of the bird are accepted.
INSTANTIATE_TEST_SUITE_P(Answers, TypedAnswerTest,
                         ::testing::Values(AnswerCase{2, "bluefeather", "flower"}, AnswerCase{2, "青鸟", "flower"},
                                           AnswerCase{2, "青鳥", "flower"}, AnswerCase{2, "plover", ""},
                                           AnswerCase{3, "plover", "ship"}, AnswerCase{3, "白鹤", "ship"},
                                           AnswerCase{3, "bluefeather", ""}, AnswerCase{2, "Bluefeather", ""}));

TEST_F(ScreensTest, TheTypedAnswerScreenIsKeptAfterAWrongAnswerAndAnsweredOnce) {
    playAs(2);
    answer("sparrow");
    // Leaving hides the question but keeps its node, so the tap on play below has to show the same
    // one again.
    tap("warn2/warn_exit");
    EXPECT_FALSE(shown("warn2"));
    EXPECT_TRUE(shown("start"));

    tap("start/play");
    ASSERT_TRUE(shown("warn2"));
    int copies = 0;
    for (const auto& c : eng().canvas()->children()) copies += c->name() == "warn2" ? 1 : 0;
    EXPECT_EQ(copies, 1);
    markLog();
    answer("bluefeather");
    // A listener added at each showing would answer twice here and load the level twice, because
    // the field has been shown two times.
    EXPECT_EQ(logged("load level:0"), 1) << "one listener per field";
    EXPECT_EQ(Game::state, Game::States::playing);
}

// One state of progress and the number of entries it lists, the prologue's included: levelNo + 1,
// and one more for a finished game. A levelNo of 2 gives 3 entries, or 4 with gameOver; without a
// record there are none.
struct ListCase {
    int levelNo;  // -2: no record
    bool gameOver;
    int listed;
};

class ChapterListTest : public ScreensTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ChapterListTest, ListsTheChaptersReachedAndOneMoreForAFinishedGame) {
    const ListCase& c = GetParam();
    if (c.levelNo != -2) Tool::record("levelNo", c.levelNo);
    if (c.gameOver) Tool::record("gameOver", 1);
    markLog();
    Gui::own->showChapter();
    step();
    ASSERT_TRUE(shown("chapter"));
    EXPECT_FALSE(shown("start"));
    // A missing levelNo is logged as -1, which fits the count of zero entries.
    EXPECT_TRUE(saw("show chapter levelNob=" + std::to_string(c.levelNo == -2 ? -1 : c.levelNo)));
    int listed = 0;
    // Each listed entry logs its chapter number, so i - 1 runs from -1 for the prologue to 6.
    for (int i = 0; i < 8; ++i) listed += saw("i=" + std::to_string(i - 1)) ? 1 : 0;
    EXPECT_EQ(listed, c.listed);
    // The log counts the listed entries, while the active nodes are only those inside the window,
    // hence the limit of 4.
    EXPECT_EQ(shownEntries(), std::min(c.listed, 4)) << "four entries fit the window";
    // The exit button is placed from the left edge of the visible area, so its position follows
    // the screen's shape.
    EXPECT_NEAR(cav("chapter/exit_chap")->position().x, InputManager::lBound + 0.5f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Reached, ChapterListTest,
                         ::testing::Values(ListCase{-2, false, 0}, ListCase{0, false, 1}, ListCase{2, false, 3},
                                           ListCase{2, true, 4}, ListCase{6, true, 8}));

TEST_F(ScreensTest, TheChapterButtonOpensTheListAndExitChapGoesBack) {
    Tool::record("levelNo", 1);
    // Opened again after the record is written, so that it is built from the stored progress; with
    // an erased store it shows no chapter button, as a later test checks.
    Gui::own->showStart();
    tap("start/chapter");
    ASSERT_TRUE(shown("chapter"));
    EXPECT_FALSE(shown("start"));
    tap("chapter/exit_chap");
    EXPECT_FALSE(shown("chapter"));
    EXPECT_TRUE(shown("start"));
}

TEST_F(ScreensTest, AnEntryPlaysItsChapterFromAClearedStart) {
    Tool::record("levelNo", 3);
    Game::levelNo = 3;
    // Stored under chapter 0 although chapter 3 is current, so the clearing must go by the chosen
    // chapter and not by the one last played.
    Tool::recordWithLevel("p1", 1, 0);
    // A leftover type 5 would lead the next play to a warning; choosing a chapter has to reset it
    // to 0.
    Tool::record("start_type", 5);
    Gui::own->showChapter();
    tap("chapter/sv/view/Content/#1");  // chapter 0
    EXPECT_FALSE(shown("chapter"));
    EXPECT_FALSE(shown("start"));
    EXPECT_FALSE(Tool::hasRecord("p1")) << "the chapter's records are cleared";
    EXPECT_EQ(Game::levelNo, 0);
    EXPECT_EQ(Tool::getRecord("chooseNo", -1), 0);
    EXPECT_EQ(Tool::getRecord("start_type", -1), 0);
    EXPECT_EQ(Game::state, Game::States::playing);

    Gui::own->showStart();
    Gui::own->showChapter();
    markLog();
    tap("chapter/sv/view/Content/#3");  // chapter 2 has no level in this scene
    // The chapter number is changed before the level is loaded, so it holds 2 even though the
    // loading fails.
    EXPECT_EQ(Game::levelNo, 2);
    EXPECT_TRUE(saw("load resources err:level2"));
}

TEST_F(ScreensTest, ThePrologueEntryDropsTheSettingsAndReplaysTheOpening) {
    Tool::record("levelNo", 0);
    Tool::recordWithLevel("flash0", 1, -1);
    // Stands in for a settings screen opened earlier; replaying the prologue must remove it from
    // the tree.
    eng().canvas()->addChild(Node::create("set"));
    Gui::own->showStart();
    Gui::own->showChapter();
    tap("chapter/sv/view/Content/#0");
    EXPECT_FALSE(Tool::hasRecord("flash0"));
    EXPECT_EQ(cav("set"), nullptr);
    EXPECT_FALSE(shown("chapter"));
    EXPECT_EQ(Game::state, Game::States::start);
}

TEST_F(ScreensTest, ExitGameAsksTheApplicationToQuit) {
    EXPECT_FALSE(eng().quitRequested());
    tap("start/exitGame");
    EXPECT_TRUE(eng().quitRequested());
}

TEST_F(ScreensTest, Start1ErasesTheStoreAndHoldsTheFreshStartScreen) {
    Tool::record("levelNo", 4);
    Tool::record("chooseNo", 4);
    Game::levelNo = 4;
    Node* bt = eng().canvas()->addChild(Node::create("start1"));
    // The node is made by the test, so it has to be hooked up to the click scripts here before it
    // can be tapped.
    Tool::addBt_act(bt);
    tap("start1");
    EXPECT_FALSE(Tool::hasRecord("levelNo"));
    EXPECT_FALSE(Tool::hasRecord("chooseNo"));
    // The running game's own chapter number goes back too, not just the stored one.
    EXPECT_EQ(Game::levelNo, -1);
    EXPECT_TRUE(shown("start"));
    EXPECT_FALSE(shown("start/chapter"));
    EXPECT_TRUE(InputManager::isLock);
}

TEST_F(ScreensTest, ScrollingMovesTheListWithinItsBoundsAndClipsOnlyListedEntries) {
    Tool::record("levelNo", 5);  // entries 0..5 listed, 6 and 7 not
    Gui::own->showChapter();
    step();
    ScrollView* sv = scroll();
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(shownEntries(), 4);

    sv->scrollBy(-50);
    EXPECT_FLOAT_EQ(sv->offset(), 0) << "the first entry stays at the top";

    // A distance far beyond the end is cut to the largest offset. The window then shows entries 2
    // to 5 in place of 0 to 3, and 6 and 7 stay off because they are not listed.
    sv->scrollBy(10000);
    // The lowest listed entry (index 5, at -385) rests on the window's bottom edge.
    EXPECT_FLOAT_EQ(sv->offset(), 220);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry(i)->activeSelf(), i >= 2 && i <= 5);
    }

    sv->scrollBy(-10000);
    EXPECT_FLOAT_EQ(sv->offset(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(entry(i)->activeSelf(), i <= 3) << i;
}

TEST_F(ScreensTest, TheMouseWheelScrollsOneEntryPerStepInEveryMode) {
    Tool::record("levelNo", 6);
    Gui::own->showChapter();
    step();
    // A negative step raises the offset, here by exactly one entry height.
    eng().input().wheelBy(-1);  // towards the player: later entries
    step();
    const float one = scroll()->offset();
    EXPECT_FLOAT_EQ(one, scroll()->entryHeight);
    step();
    EXPECT_FLOAT_EQ(scroll()->offset(), one) << "a wheel step counts in one frame only";
    // Three steps up from one entry down would pass the top by two entries; the offset stops at 0.
    eng().input().wheelBy(3);
    step();
    EXPECT_FLOAT_EQ(scroll()->offset(), 0) << "back to the top, and no further";
}

TEST_F(ScreensTest, ArrowKeysWalkTheFocusThroughTheListAndTheListFollows) {
    Tool::record("levelNo", 6);
    Gui::own->showChapter();
    step();
    ASSERT_EQ(Focus::current(), entry(0)) << "the list opens on its first entry";
    // The release gets a frame of its own, so each call counts as a new press and not as one key
    // held down.
    auto tapKey = [&](const char* name) {
        eng().input().keyDown(name);
        step();
        eng().input().keyUp(name);
        step();
    };
    for (int i = 1; i <= 6; ++i) {  // chapter 6 reached: the prologue and chapters 0 to 6
        tapKey("down");
        ASSERT_EQ(Focus::current(), entry(i)) << i;
        EXPECT_TRUE(entry(i)->activeSelf()) << "scrolled into the window: " << i;
    }
    // Only four entries fit the window, so reaching the last one must have scrolled the list and
    // pushed the first entry out.
    EXPECT_GT(scroll()->offset(), 100);
    EXPECT_FALSE(entry(0)->activeSelf());
    tapKey("down");
    EXPECT_EQ(Focus::current(), entry(6)) << "the last entry keeps the focus";

    // A single press would move only from entry 6 to 5; getting to entry 0 within 1.5 s takes the
    // repeats of the held key. The first entry then keeps the focus.
    eng().input().keyDown("up");  // held, the focus moves on by itself
    run(1.5f);
    eng().input().keyUp("up");
    step();
    EXPECT_EQ(Focus::current(), entry(0));
    EXPECT_FLOAT_EQ(scroll()->offset(), 0);
}

}  // namespace
