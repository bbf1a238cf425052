/*
 * Runs the prologue's fight scene and its launch logic, checking what the nodes show at given
 * moments. The scene flash1_1 is put under the canvas either by load() or by showFlash1_1, and
 * part() then finds nodes below it. Records carry the player's progress: those present beforehand
 * decide whether the speech is told, the buttons come instead, or the whole prologue is skipped.
 * Tests that loop destroy the scene at the end of a round, so that the next round looks at a new
 * copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The prologue's screens on a tiny scene: a second fight scene with its men,
// meters, speeches and buttons, and no opening scene "flash0" at all.
class PrologueTest : public GameFixture {
protected:
    PrologueTest() : GameFixture("prologue") {}

    Node* scene() const { return cav("flash1_1"); }
    Node* part(const std::string& path) const { return cav("flash1_1/" + path); }
    static Color colour(Node* n) { return n->get<Graphic>()->color; }
    Node* load() {
        Node* flash = Tool::loadTr("flash1_1", 'c', true);
        // EXPECT is used because gtest's fatal assertions work only in functions that return void;
        // a failed load is reported and null is returned.
        EXPECT_NE(flash, nullptr);
        return flash;
    }
};

TEST_F(PrologueTest, FightButtonsUpToNoAreUsableTheRestPaleAndDead) {
    constexpr Color black{0, 0, 0, 1};
    constexpr Color white{1, 1, 1, 1};
    constexpr Color pale{1, 0, 0, 0.2f};
    const char* names[] = {"fight", "def", "esc"};
    // The number is the index of the last usable button: 1 leaves fight and def usable and makes
    // esc pale.
    for (int no : {0, 1, 2}) {
        SCOPED_TRACE(no);
        load();
        markLog();
        Gui::own->showFightBt(no);
        EXPECT_TRUE(part("bts")->activeSelf());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            Node* bt = part(std::string("bts/") + names[i]);
            const bool usable = i <= no;
            EXPECT_EQ(bt->get<Button>()->interactable, usable);
            EXPECT_EQ(colour(bt), usable ? white : pale);
            // Child 1 is the part that turns black on a usable button, while the button and child
            // 0 are white; on a dead button all three share the pale colour.
            EXPECT_EQ(colour(bt->child(1)), usable ? black : pale);
            EXPECT_EQ(colour(bt->child(0)), usable ? white : pale);
        }
        EXPECT_TRUE(saw("show fight bt"));
        EXPECT_TRUE(saw("show fight bts"));
        // Destroyed at once, because the next round loads a scene of the same name and part() must
        // not find the old one.
        engine().scene().destroyNow(scene());
    }
}

TEST_F(PrologueTest, OnlyUsableFightButtonsReachTheClickScripts) {
    load();
    Gui::own->showFightBt(0);
    run(0.6f);
    // A dead button takes no tap: no defence starts, no record is written.
    eng().input().click(*part("bts/def"));
    step();
    EXPECT_FALSE(Tool::hasRecord("def"));
    EXPECT_TRUE(part("bts")->activeSelf());
    eng().input().click(*part("bts/fight"));
    step();
    // The fallback is 0, so a 1 can only come from a record written by the click.
    EXPECT_EQ(Tool::getRecord("fight", 0), 1);
}

TEST_F(PrologueTest, MenAreLiftedThenDropOneAfterTheOther) {
    Node* flash = load();
    // Starts both drops at the same moment; they differ only in their delay, 0.25 s for man1 and
    // 0.5 s for man0.
    Gui::own->downMans(flash);
    // Lifted by 6.5 at once; man1 lands after 0.25 + 0.3 s, man0 after 0.5 + 0.3 s.
    EXPECT_NEAR(part("man0")->position().y, 5.4f, 1e-4);
    EXPECT_NEAR(part("man1")->position().y, 5.4f, 1e-4);
    // The men rest at -1.1, so lifted they stand at 5.4. At 0.6 s man1 has landed (0.55 s) and
    // man0 is only 0.1 s into its fall; at 0.85 s man0 is down too (0.8 s). Their x must not
    // change on the way.
    run(0.6f);
    EXPECT_NEAR(part("man1")->position().y, -1.1f, 1e-4);
    EXPECT_GT(part("man0")->position().y, 0.0f);
    run(0.25f);
    EXPECT_NEAR(part("man0")->position().y, -1.1f, 1e-4);
    EXPECT_NEAR(part("man0")->position().x, -3.0f, 1e-4);
    EXPECT_NEAR(part("man1")->position().x, 3.0f, 1e-4);
}

TEST_F(PrologueTest, PlayerManWearsTheNumberAndOpensWithItInEitherLanguage) {
    struct Case {
        const char* language;
        const char* line;
    };
    for (const Case& c : {Case{"Chinese", "号回来了！"}, Case{"English", " is back!"}}) {
        SCOPED_TRACE(c.language);
        eng().localization().setLanguage(c.language);
        // The number has to be recorded before the scene is shown, since the man wears it from the
        // start.
        Tool::record("player_no", 73);
        Gui::own->showFlash1_1();
        EXPECT_EQ(part("man0/0")->get<Text>()->text, "73");
        // The speech begins about two seconds after the scene is shown, so its text is read just
        // after that.
        run(2.05f);
        Text* first = part("lau1_01/0/text")->get<Text>();
        EXPECT_EQ(first->text, std::string("73") + c.line);
        EXPECT_TRUE(part("lau1_01/0")->activeSelf());
        // The number stays when the language changes under the speech.
        eng().localization().setLanguage(c.language == std::string("Chinese") ? "English" : "Chinese");
        EXPECT_EQ(first->text, std::string("73") + c.line);
        engine().scene().destroyNow(scene());
        // Once this record exists the scene skips the speech, as the next test shows, so it is
        // removed for the second language.
        Tool::removedRecord("lau1_01_-1");
    }
}

TEST_F(PrologueTest, SecondSceneToldAgainOffersTheButtonsWithFullMeters) {
    // With the speech recorded as told, the scene goes on to the fight buttons without it.
    Tool::recordWithLevel("lau1_01_-1", 1, -2);
    Gui::own->showFlash1_1();
    // 1.9 s and then 2.1 s lie on either side of the two-second point at which the buttons appear.
    run(1.9f);
    EXPECT_FALSE(part("bts")->activeSelf());
    run(0.2f);
    EXPECT_TRUE(part("bts")->activeSelf());
    EXPECT_FALSE(part("lau1_01/0")->activeSelf());
    for (const char* rec : {"rec0", "rec1"}) {
        SCOPED_TRACE(rec);
        EXPECT_TRUE(part(rec)->activeSelf());
        // A full meter is a text of twelve ones.
        EXPECT_EQ(part(std::string(rec) + "/0")->get<Text>()->text, "111111111111");
    }
    // The same state as showFightBt(1): defence is allowed, escape is not yet.
    EXPECT_TRUE(part("bts/def")->get<Button>()->interactable);
    EXPECT_FALSE(part("bts/esc")->get<Button>()->interactable);
}

TEST_F(PrologueTest, FirstLaunchClearsThePrologueAndChapterZeroAndDrawsANumber) {
    Tool::recordWithLevel("fight", 1, -1);
    Tool::recordWithLevel("p1_0", 1, 0);
    // Set to something other than -1, so that the -1 below must come from showFlash.
    Game::levelNo = 3;
    Gui::own->showFlash();
    EXPECT_FALSE(Tool::hasRecord("fight"));
    EXPECT_FALSE(Tool::hasRecord("p1_0"));
    EXPECT_EQ(Game::levelNo, -1);
    // The fallback -1 lies outside the range of 50 to 99, so a number that was never drawn fails
    // the lower check.
    const int no = Tool::getRecord("player_no", -1);
    EXPECT_GE(no, 50);
    EXPECT_LT(no, 100);
}

TEST_F(PrologueTest, MissingOpeningSceneFallsBackToTheStartScreen) {
    // Hidden beforehand, so that finding it active proves the fallback showed it. The same is done
    // in the next test.
    Tool::enableObj("start", false);
    Gui::own->showFlash();
    EXPECT_TRUE(saw("load resources err:flash0"));
    EXPECT_TRUE(cav("start")->activeSelf());
    EXPECT_EQ(Game::state, Game::States::start);
}

TEST_F(PrologueTest, FinishedPrologueGoesStraightToTheStartScreen) {
    // This record alone makes the launch skip the prologue: the fight record survives and no
    // player number is drawn, so the clearing of a first launch did not run.
    Tool::record("flash0", 1);
    Tool::recordWithLevel("fight", 1, -1);
    Tool::enableObj("start", false);
    markLog();
    Gui::own->showFlash();
    EXPECT_TRUE(cav("start")->activeSelf());
    EXPECT_FALSE(saw("load resources err:flash0"));
    EXPECT_TRUE(Tool::hasRecord("fight"));
    EXPECT_FALSE(Tool::hasRecord("player_no"));
}

TEST_F(PrologueTest, FightAndDefenceWithoutAPrologueSceneOnlyLog) {
    // No prologue scene is loaded here, so both calls must stop at their log line without writing
    // a record.
    InputManager::fight();
    InputManager::def();
    EXPECT_TRUE(saw("err:fight without a prologue scene"));
    EXPECT_TRUE(saw("err:def without a prologue scene"));
    EXPECT_FALSE(Tool::hasRecord("fight"));
    EXPECT_FALSE(Tool::hasRecord("def"));
}

}  // namespace
