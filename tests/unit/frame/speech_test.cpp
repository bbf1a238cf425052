/*
 * Covers how the game shows words: speeches made of bubbles, typed text, the thought and info
 * banners, the dialog and the tips card. Most of these derive a duration from the length of the
 * text, lock the input for about that long and then clean up after themselves. A finished speech
 * leaves a record under its name and chapter, and that record keeps it silent later. Tests advance
 * time with run() and look just before and just after each expected change, so the timings below
 * add up from the start of the call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/scene/components.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

// The number ends up in the record keys: speech lau0 heard in this chapter is stored as "lau0_3",
// and the checkpoint key is "level3".
constexpr int kChapter = 3;

// The speech scene: a level with speech objects, the banners and the dialog.
class SpeechTest : public GameFixture {
protected:
    SpeechTest() : GameFixture("speech") {}

    // A fatal assertion only leaves the function it stands in, so the base SetUp is wrapped to
    // stop this one as well. The level node comes from the scene itself instead of loadLevel, and
    // the log mark is set last to keep start-up lines out of the counts.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(Game::game, nullptr);
        Game::levelNo = kChapter;
        Game::state = Game::States::playing;
        Game::game->level_obj = NodeRef(cav("playing/level_par/level"));
        markLog();
    }

    // Bubbles are children named by their index, so bubble 1 of lau0 is found at "lau0/1".
    Node* bubble(const std::string& lau, int i) const { return level(lau + "/" + std::to_string(i)); }
    Text* text(Node* n) const { return n ? n->get<Text>() : nullptr; }
    // The scene starts with Chinese phrases; a test that needs the English ones calls this first.
    void english() { ASSERT_TRUE(eng().localization().setLanguage("English")); }
};

// A keyed Chinese text takes 0.13 s a character to read, then 0.3 s to shrink, and the sum never
// falls below 2 s. Thirty characters give 3.9 + 0.3 = 4.2, while ten give 1.6 and are raised to 2.
TEST_F(SpeechTest, BubbleTimeIsReadingTimePlusShrinkWithATwoSecondFloor) {
    struct Case {
        const char* lau;
        int index;
        float seconds;
    } cases[] = {
        {"lau0", 0, 2.0f},  // 10 characters: 1.3 + 0.3 is under the floor
        {"lau0", 1, 4.2f},  // 30 characters: 3.9 + 0.3
        {"lau1", 0, 2.0f},  // plain text
        {"lau2", 0, 2.0f},  // a key without a phrase reads in no time
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Game::game->getSaidTime_single(bubble(c.lau, c.index)), c.seconds, 1e-4) << c.lau << "/" << c.index;
    Node* lau0 = level("lau0");
    // The count says how many bubbles to add up, and -1 means the whole speech: 2.0 + 4.2 + 2.0 =
    // 8.2, while the first two give 6.2.
    EXPECT_NEAR(Game::game->getSaidTime(lau0, -1), 8.2f, 1e-4);
    EXPECT_NEAR(Game::game->getSaidTime(lau0, 2), 6.2f, 1e-4);
    EXPECT_NEAR(Game::game->getSaidTime(lau0, 9), 8.2f, 1e-4) << "more than there are counts them all";
    EXPECT_EQ(Game::game->getSaidTime(lau0, 0), 0);
}

TEST_F(SpeechTest, TextContentFollowsTheLanguage) {
    Node* keyed = bubble("lau0", 0)->child(1);
    EXPECT_EQ(Game::getText_con(keyed), "一二三四五六七八九十");
    // Length is counted in characters, not bytes: ten at 0.13 s make 1.3, although they fill
    // thirty bytes in UTF-8.
    EXPECT_NEAR(Game::getText_time(keyed), 1.3f, 1e-4);
    EXPECT_EQ(Game::getText_con(bubble("lau1", 0)->child(1)), "hi");
    english();
    EXPECT_EQ(Game::getText_con(keyed), "Ten, okay?");
    // The English phrase also has ten characters but is timed at half the rate, 10 * 0.065 = 0.65.
    EXPECT_NEAR(Game::getText_time(keyed), 0.65f, 1e-4);
    EXPECT_EQ(logged("getText_con err"), 0);
    EXPECT_EQ(Game::getText_con(bubble("lau2", 0)->child(1)), "");
    // A key without a phrase gives an empty string and logs one error; the zero count above shows
    // that the earlier lookups logged none.
    EXPECT_EQ(logged("getText_con err"), 1);
}

// The bubbles follow one another at 0, 2.0 and 6.2 s, and the speech ends at 8.2 s. The checks
// fall at 1.6, 2.05, 6.25 and 8.25 s, each close to one of those changes.
TEST_F(SpeechTest, SpeechShowsBubblesInTurnThenRecordsAndLeaves) {
    Node* lau0 = level("lau0");
    ASSERT_TRUE(Game::game->showSaid(lau0, false));
    EXPECT_NEAR(InputManager::getLockTime_second(), 8.2f, 1e-3);
    EXPECT_TRUE(bubble("lau0", 0)->activeSelf());
    EXPECT_FALSE(bubble("lau0", 1)->activeSelf());

    run(1.6f);
    EXPECT_NEAR(bubble("lau0", 0)->localScale.x, 1, 1e-4) << "the shrink waits for the last 0.3 s";
    run(0.45f);
    EXPECT_NEAR(bubble("lau0", 0)->localScale.x, 0, 1e-4);
    EXPECT_NEAR(bubble("lau0", 0)->localScale.y, 0, 1e-4);
    EXPECT_TRUE(bubble("lau0", 1)->activeSelf());
    EXPECT_FALSE(bubble("lau0", 2)->activeSelf());

    run(4.2f);
    EXPECT_TRUE(bubble("lau0", 2)->activeSelf());
    // The record is written only when the last bubble is over, so a speech cut short can be heard
    // again.
    EXPECT_FALSE(Tool::hasRecord("lau0_3"));
    run(2.0f);
    EXPECT_EQ(level("lau0"), nullptr);
    EXPECT_EQ(Tool::getRecord("lau0_3", 0), 1);
    EXPECT_EQ(Tool::getRecordString("level3", ""), "lau0_3") << "a checkpoint record of the chapter";
    EXPECT_TRUE(Game::game->hasSaid("lau0"));
}

TEST_F(SpeechTest, HeardSpeechStaysSilentUnlessForced) {
    // Writing the record by hand marks the speech as heard without playing it.
    Tool::recordWithLevel("lau1_3", 1, -2);
    Node* lau1 = level("lau1");
    EXPECT_FALSE(Game::game->showSaid(lau1, false));
    EXPECT_FALSE(bubble("lau1", 0)->activeSelf());
    // A refused speech must not lock the input, as no bubble would be there to explain the wait.
    EXPECT_FALSE(InputManager::isLock);

    EXPECT_TRUE(Game::game->showSaid(lau1, true));
    EXPECT_TRUE(bubble("lau1", 0)->activeSelf());
}

TEST_F(SpeechTest, EndOfLifeBetweenBubblesLeavesTheSpeechUnheard) {
    ASSERT_TRUE(Game::game->showSaid(level("lau0"), false));
    // Bubble 1 is up from 2.0 to 6.2 s, so the state changes in the middle of it. The break shows
    // when the next bubble is due, within the 5 s that follow.
    run(2.5f);  // bubble 2 of 3 is up
    Game::state = Game::States::end;
    run(5.0f);
    EXPECT_FALSE(bubble("lau0", 2)->activeSelf());
    EXPECT_EQ(logged("said break=lau0_3"), 1);
    EXPECT_FALSE(Tool::hasRecord("lau0_3"));
    EXPECT_NE(level("lau0"), nullptr);
}

// The state matters only when another bubble is due. lau1 has a single bubble of 2.0 s, so after
// the change at 1.0 s nothing stops it from finishing, recording and leaving by 2.1 s.
TEST_F(SpeechTest, EndOfLifeDuringTheLastBubbleStillRecords) {
    ASSERT_TRUE(Game::game->showSaid(level("lau1"), false));
    run(1.0f);
    Game::state = Game::States::end;
    run(1.1f);
    EXPECT_EQ(Tool::getRecord("lau1_3", 0), 1);
    EXPECT_EQ(level("lau1"), nullptr);
    EXPECT_FALSE(saw("said break=lau1_3"));
}

TEST_F(SpeechTest, SpeechWithoutBubblesOrObject) {
    // A speech object with no bubbles counts as started, yet it is neither recorded nor removed. A
    // missing object returns false instead.
    EXPECT_TRUE(Game::game->showSaid(level("lau3"), false));
    run(0.1f);
    EXPECT_NE(level("lau3"), nullptr);
    EXPECT_FALSE(Tool::hasRecord("lau3_3"));

    EXPECT_FALSE(Game::game->showSaid(nullptr, false));
    EXPECT_EQ(logged("lau_obj=null"), 1);
    EXPECT_FALSE(Tool::showSaid("nobody", false));
}

// A speech raises the lock to its own length but does not cut a longer one: 2 s leaves 20 alone,
// while 8.2 s replaces 1. lockScreen with true sets the time outright, even to a shorter one.
TEST_F(SpeechTest, SpeechOnlyLengthensTheInputLock) {
    InputManager::lockScreen(20, true);
    ASSERT_TRUE(Game::game->showSaid(level("lau1"), false));
    EXPECT_NEAR(InputManager::getLockTime_second(), 20, 1e-3);
    InputManager::lockScreen(1, true);
    ASSERT_TRUE(Game::game->showSaid(level("lau0"), false));
    EXPECT_NEAR(InputManager::getLockTime_second(), 8.2f, 1e-3);
}

TEST_F(SpeechTest, SaidDoWaitsOnlyForASpeechThatStarts) {
    Tool::recordWithLevel("lau1_3", 1, -2);
    int heard = 0;
    Tool::said_do(level("lau1"), [&heard] { ++heard; }, 3);
    // Even with nothing to wait for, the callback does not run inside said_do itself, so code
    // after the call goes first.
    EXPECT_EQ(heard, 0);
    run(kFrame);
    EXPECT_EQ(heard, 1) << "a heard speech runs it at the next update";

    int fresh = 0;
    // The last argument is the delay in seconds, not the length of the speech: lau0 lasts 8.2 s,
    // but the callback comes at 3.
    Tool::said_do(level("lau0"), [&fresh] { ++fresh; }, 3);
    run(2.9f);
    EXPECT_EQ(fresh, 0);
    run(0.1f);
    EXPECT_EQ(fresh, 1);
}

TEST_F(SpeechTest, PlayerSaidPlacesTheSpentSpeechOverThePlayer) {
    Node* lau1 = level("lau1");
    // Spending the speech renames it with a trailing underscore, which is why the bubble is looked
    // up under "lau1_" below. playerSaid is given the plain name and still finds it.
    Tool::spend(lau1);
    lau1->setActive(false);
    Node* who = cav("last");
    who->setPosition({2, -1, 0});
    ASSERT_TRUE(Tool::playerSaid(who, "lau1", false));
    EXPECT_TRUE(lau1->activeSelf());
    // The speech lands half a unit to the right of the figure and one unit above it: (2, -1)
    // becomes (2.5, 0).
    EXPECT_NEAR(lau1->position().x, 2.5f, 1e-4);
    EXPECT_NEAR(lau1->position().y, 0, 1e-4);
    EXPECT_TRUE(bubble("lau1_", 0)->activeSelf());
}

TEST_F(SpeechTest, CleanLauResetsValuesButKeepsKeys) {
    Tool::recordWithLevel("lau0_3", 1, -2);
    Tool::recordWithLevel("lau14_3", 1, -2);
    Tool::recordWithLevel("lau15_3", 1, -2);  // past the chapter's range
    Tool::record("lau2_2", 1);                // another chapter
    EXPECT_TRUE(Tool::isSaid(0));
    // The values of this chapter's speeches are reset but their keys stay. isSaid goes by the
    // value and turns false, while hasSaid and showSaid still count the speech as heard because
    // the key exists.
    Game::game->cleanLau();
    EXPECT_FALSE(Tool::isSaid(0));
    EXPECT_FALSE(Tool::isSaid(14));
    EXPECT_TRUE(Tool::isSaid(15));
    EXPECT_EQ(Tool::getRecord("lau2_2", 0), 1);
    EXPECT_TRUE(Game::game->hasSaid("lau0")) << "showSaid still treats it as heard";
    EXPECT_FALSE(Game::game->showSaid(level("lau0"), false));
}

TEST_F(SpeechTest, TypedEnglishTextStepsByFourCharacters) {
    english();
    Node* story = level("story");
    int done = 0;
    Game::game->showText(story, true, [&done] { ++done; });
    EXPECT_TRUE(story->activeSelf());
    EXPECT_EQ(text(story)->text, "abcd");
    // The time is 1 s plus 0.15 s for each whole step: 10 / 4 gives 2 steps, so 1.3.
    EXPECT_NEAR(Game::game->showText_time, 1.3f, 1e-5);
    EXPECT_EQ(logged("show text time=1.3"), 1);
    run(0.15f);
    EXPECT_EQ(text(story)->text, "abcdefgh");
    run(0.15f);
    EXPECT_EQ(text(story)->text, "abcdefghij");
    run(0.05f);
    // The full text stands at 0.3 s and the callback follows between 0.35 and 0.4 s; it does not
    // wait for the 1.3 s reported.
    EXPECT_EQ(done, 0);
    run(0.05f);
    EXPECT_EQ(done, 1);
}

// The text is cut at character borders. Each of these characters takes three bytes in UTF-8, so a
// cut by bytes could leave half of one on the screen.
TEST_F(SpeechTest, TypedChineseTextStepsByTwoWholeCharacters) {
    Node* story = level("story_zh");
    Game::game->showText(story, false, {});
    EXPECT_EQ(text(story)->text, "甲乙");
    EXPECT_NEAR(Game::game->showText_time, 1.3f, 1e-5) << "5 / 2 steps, whole division";
    run(0.15f);
    EXPECT_EQ(text(story)->text, "甲乙丙丁");
    run(0.15f);
    EXPECT_EQ(text(story)->text, "甲乙丙丁戊");
}

// With no characters there are no steps, which leaves the bare 1 s in showText_time. The callback
// must still run, or whatever waits for the text would never go on.
TEST_F(SpeechTest, EmptyTypedTextStillRunsItsCallback) {
    int done = 0;
    Game::game->showText(level("blank"), false, [&done] { ++done; });
    EXPECT_EQ(logged("show text err:len=0"), 1);
    EXPECT_NEAR(Game::game->showText_time, 1, 1e-5);
    run(0.1f);
    EXPECT_EQ(done, 1);
}

TEST_F(SpeechTest, ThoughtBannerShowsOncePerKey) {
    const float t = Tool::showMysaid("hint", "k");
    // Four characters at 0.13 s make 0.52, with neither the shrink time nor the 2 s floor of a
    // bubble.
    EXPECT_NEAR(t, 4 * 0.13f, 1e-4);
    Node* mySaid = cav("mySaid");
    EXPECT_TRUE(mySaid->activeSelf());
    EXPECT_NEAR(mySaid->position().x, eng().camera()->position().x - 2, 1e-4);
    EXPECT_EQ(text(mySaid->findChild("text"))->text, "小心脚下");
    EXPECT_EQ(logged("mysaid time=0.52"), 1);
    EXPECT_NEAR(InputManager::getLockTime_second(), t, 1e-3);
    EXPECT_EQ(Tool::getRecordString("level3", ""), "k");
    run(0.55f);
    EXPECT_FALSE(mySaid->activeSelf());

    // The key "k" is recorded by the first call, so the second returns 0, keeps the banner hidden
    // and logs nothing.
    EXPECT_EQ(Tool::showMysaid("hint", "k"), 0);
    EXPECT_FALSE(mySaid->activeSelf());
    EXPECT_EQ(logged("mysaid time=0.52"), 1);
}

TEST_F(SpeechTest, InfoBannerDropsWaitsAndRisesInItsColour) {
    for (int col : {0, 1}) {
        SCOPED_TRACE(col);
        Node* info = cav("info");
        // The raised position: 430 canvas units are 4.3 in the world, and the banner drops by 2
        // from there.
        info->localPosition = {0, 430, 0};
        Game::game->showGameInfo("ten", col);
        const float k = static_cast<float>(col);
        for (const char* part : {"text", "bc", "8"}) {
            const Color c = info->findChild(part)->get<Graphic>()->color;
            EXPECT_EQ(c.r, k) << part;
            EXPECT_EQ(c.g, k) << part;
            EXPECT_EQ(c.b, k) << part;
            EXPECT_EQ(c.a, 1) << part;
        }
        EXPECT_EQ(info, eng().canvas()->children().back().get());
        EXPECT_NEAR(info->position().x, eng().camera()->position().x, 1e-4);
        EXPECT_EQ(text(info->findChild("text"))->text, "一二三四五六七八九十");
        // Reading ten characters takes 1.3 s and the two slides 0.3 s each. The banner is down at
        // 0.3 s, stays until 1.6 s, and is up and hidden at 1.9 s.
        EXPECT_NEAR(Game::gameInfo_time, 1.3f + 0.6f, 1e-4);
        EXPECT_NEAR(InputManager::getLockTime_second(), 1.9f, 1e-3);
        EXPECT_TRUE(info->activeSelf());
        run(0.3f);
        EXPECT_NEAR(info->position().y, 4.3f - 2, 1e-3);
        run(1.3f);
        EXPECT_NEAR(info->position().y, 4.3f - 2, 1e-3) << "stays down while it is read";
        EXPECT_TRUE(info->activeSelf());
        run(0.3f);
        EXPECT_NEAR(info->position().y, 4.3f, 1e-3);
        EXPECT_FALSE(info->activeSelf());
    }
}

TEST_F(SpeechTest, DialogColoursFollowItsColourCode) {
    struct Case {
        int col;
        // Code 1 gives a black panel with white parts, and code 0 the reverse.
        float panel, rest;
    } cases[] = {{1, 0, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        Game::game->showDialog("hint", 7, c.col, false);
        Node* dialog = cav("dialog");
        EXPECT_TRUE(dialog->activeSelf());
        EXPECT_EQ(dialog, eng().canvas()->children().back().get());
        // The panel is child 0 and takes the number passed to showDialog as its name.
        EXPECT_EQ(dialog->child(0)->name(), "7");
        EXPECT_EQ(text(dialog->findChild("text"))->text, "小心脚下");
        EXPECT_EQ(dialog->child(0)->get<Graphic>()->color.r, c.panel);
        for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(dialog->child(i)->get<Graphic>()->color.r, c.rest) << i;
        // Children 3 and 4 are the buttons, and their labels are their own first children, so they
        // need a separate check.
        for (std::size_t i : {3u, 4u}) {
            const Color label = dialog->child(i)->child(0)->get<Graphic>()->color;
            EXPECT_EQ(label.r, c.rest);
            EXPECT_EQ(label.g, c.rest);
        }
    }
}

TEST_F(SpeechTest, DialogButtonsGetRedAndGreenInRandomOrder) {
    std::set<std::pair<float, float>> orders;
    // Were the two orders equally likely, thirty dialogs would all show the same one about once in
    // 537 million runs.
    for (int i = 0; i < 30; ++i) {
        Game::game->showDialog("hint", 2, 1, true);
        Node* dialog = cav("dialog");
        const Color a = dialog->child(3)->child(0)->get<Graphic>()->color;
        const Color b = dialog->child(4)->child(0)->get<Graphic>()->color;
        // Exact comparison works here because one of the two channels is 0, so the sum adds no
        // rounding.
        EXPECT_EQ(a.r + a.g, 0.8f);
        EXPECT_EQ(a.b, 0);
        EXPECT_EQ(a.r, b.g) << "one red, one green";
        EXPECT_EQ(a.g, b.r);
        orders.insert({a.r, a.g});
    }
    EXPECT_EQ(orders.size(), 2u) << "both orders come up";
}

TEST_F(SpeechTest, TipsCardSlidesInAndReportsItsClicks) {
    Game::game->showTips();
    Node* tip = eng().canvas()->findChild("tipBc");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip, eng().canvas()->children().back().get());
    EXPECT_NEAR(tip->localPosition.y, 1200, 1e-3);
    EXPECT_NEAR(tip->localPosition.z, -1, 1e-3);
    EXPECT_NEAR(InputManager::getLockTime_second(), 1, 1e-3);
    // The slide from 1200 down to 0 takes the same second as the input lock.
    run(1.0f);
    EXPECT_NEAR(tip->localPosition.y, 0, 1e-2);

    Game::game->showTips();
    Node* second = eng().canvas()->children().back().get();
    ASSERT_NE(second, tip);
    // The second card has just locked the input again, so the click is turned away and logged with
    // the name of the object it reports.
    second->find("ok")->get<Button>()->onClick();
    EXPECT_EQ(logged("click lock=tipBc"), 1) << "the card's button reports the card";

    Game::levelNo = 4;
    Game::game->showTips();
    // The first number in the missing tips name is levelNo, here 4.
    EXPECT_EQ(logged("err:no tips tips/4_0"), 1);
}

}  // namespace
}  // namespace tv
