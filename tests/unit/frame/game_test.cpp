/*
 * Checks the main controller on its own scene in phone mode: start-up, loading chapters and their
 * records, timed callbacks, the control buttons, the camera and deaths. Most tests load a chapter
 * first, because the player and the buttons' play state depend on it. Some then call the
 * controller directly, others run a number of frames to let delays pass. What must outlive a level
 * is read back through Tool's records. The last test covers the lists of records kept by chapter.
 */
#include <gtest/gtest.h>

#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The game's own scene, launched in phone mode.
class GameTest : public GameFixture {
protected:
    GameTest() : GameFixture("game") {}

    // Has to happen before the scene starts, since the controller's mode is already checked right
    // after start-up.
    void beforeStart() override { Game::launchDesktop = false; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());  // the scene starts
        ASSERT_NE(Game::game, nullptr);
    }
    // Counts whole frames instead of seconds, for tests that look at what one single frame does.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng().frame(kFrame);
    }
    Node* camera() { return eng().camera(); }
};

}  // namespace

TEST_F(GameTest, StartUpInPhoneModeShowsTheStartScreen) {
    EXPECT_FALSE(Game::isPc);
    EXPECT_EQ(Game::state, Game::States::start);
    EXPECT_EQ(Game::levelNo, -1) << "no chooseNo record on a first launch";
    EXPECT_TRUE(cav("start")->activeSelf());
    EXPECT_FALSE(cav("playing/bts/pc_mask")->activeSelf());
    ASSERT_NE(eng().scene().root().findChild("delayDo_obj"), nullptr);
}

TEST_F(GameTest, FirstLoadTurnsNoChapterIntoChapterZero) {
    Game::game->loadLevel(0);
    EXPECT_EQ(Game::levelNo, 0);
    // -9 is a value the game does not write here, so an absent record cannot pass for chapter 0 or
    // for the -1 of no chapter.
    EXPECT_EQ(Tool::getRecord("levelNo", -9), 0);
    EXPECT_EQ(Game::state, Game::States::playing);
    Node* level = cav("playing/level_par/level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Game::game->level_obj.get(), level);
    EXPECT_NEAR(Game::game->player->position().x, -2, 1e-4) << "chapter 0 starts at (-2, 1)";
    EXPECT_NEAR(Game::game->player->position().y, 1, 1e-4);
}

TEST_F(GameTest, NextChapterProgressRecords) {
    struct Case {
        int furthest;  // record "levelNo" before
        int from;
        int wantLevelNo, wantChooseNo;
    } cases[] = {
        {2, 2, 3, 3},   // a new furthest chapter moves both records
        {5, 2, 5, -1},  // behind the furthest: neither changes
    };
    for (const auto& c : cases) {
        Tool::record("levelNo", c.furthest);
        // Removed for each case, so that -1 below means that loadLevel did not write it.
        Tool::removedRecord("chooseNo");
        Game::levelNo = c.from;
        Game::game->loadLevel(1);
        // The chapter played moves on in both cases, 2 to 3; just the records depend on the
        // furthest one.
        EXPECT_EQ(Game::levelNo, c.from + 1);
        EXPECT_EQ(Tool::getRecord("levelNo", -1), c.wantLevelNo);
        EXPECT_EQ(Tool::getRecord("chooseNo", -1), c.wantChooseNo);
    }
}

TEST_F(GameTest, TheTemplateUnderTheLevelParentIsTakenOnceThenTheResourceCopy) {
    // Kept to compare nodes: the first load must hand back this very one, renamed to "level".
    Node* inScene = cav("playing/level_par/level1");
    ASSERT_NE(inScene, nullptr);
    Game::levelNo = 1;
    Game::game->loadLevel(0);
    EXPECT_EQ(cav("playing/level_par/level"), inScene) << "no copy is made of a template lying in the scene";
    EXPECT_TRUE(inScene->activeSelf());
    // The template was used up by the first load, so this one has to build its level from the
    // resource.
    Game::game->loadLevel(0);
    Node* second = cav("playing/level_par/level");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, inScene);
    EXPECT_EQ(cav("playing/level_par/level1"), nullptr);
}

TEST_F(GameTest, AMissingChapterIsLoggedAndTheStateStays) {
    const auto mark = logger().nextSeq();
    Game::levelNo = 6;
    Game::game->loadLevel(0);
    bool logged = false;
    // Looks for the whole text and not a part, among the lines written since the mark.
    for (const auto& l : logger().since(mark)) logged |= l.text == "load resources err:level6";
    EXPECT_TRUE(logged);
    EXPECT_EQ(Game::state, Game::States::start);
    EXPECT_EQ(cav("playing/level_par/level"), nullptr);
}

TEST_F(GameTest, TimedCallbacksRunLaterAndEndCancelsThePendingOnes) {
    std::vector<std::string> ran;
    // Even a delay of 0 waits for the next frame, so the caller can finish its own work before the
    // callback runs.
    Game::delay_do([&] { ran.push_back("zero"); }, 0);
    EXPECT_TRUE(ran.empty()) << "never inside the call";
    frame();
    EXPECT_EQ(ran, std::vector<std::string>{"zero"});

    Game::game->loadLevel(0);
    // The delay is the same on both sides of end(), so whether a callback runs depends just on
    // being set before or after it.
    Game::delay_do([&] { ran.push_back("before end"); }, 0.5f);
    Game::game->end();
    Game::delay_do([&] { ran.push_back("after end"); }, 0.5f);
    frame(40);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "after end"}));
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 1);
    EXPECT_TRUE(cav("end")->activeSelf());
}

TEST_F(GameTest, ControlButtonsByCount) {
    Game::game->loadLevel(0);
    Node* bts = cav("playing/bts");
    // One digit a button in child order, so "1110" means that the first three are on and the
    // fourth is off.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < 4; ++i) s += bts->child(i)->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "1110") << "a chapter starts with left, right and up";
    // Pretends that left is held down. When the button is taken away its release can no longer
    // arrive, so the call must clear the flag or the player would go on walking.
    Left::isDown = true;
    Game::game->playerBtEnable(true, 3, false);
    EXPECT_EQ(shown(), "0001");
    EXPECT_FALSE(Left::isDown);
    // Hides the parent and leaves the children's own flags alone, which is why "0001" is still
    // there when the parent comes back.
    Game::game->playerBtEnable(false, 3, true);
    EXPECT_FALSE(bts->activeSelf());
    Game::game->playerBtEnable(true, -1, true);
    EXPECT_TRUE(bts->activeSelf());
    EXPECT_EQ(shown(), "0001") << "-1 leaves the children as they were";
    Game::state = Game::States::end;
    Game::game->playerBtEnable(true, 3, true);
    EXPECT_EQ(shown(), "0001") << "nothing outside play";
}

TEST_F(GameTest, ActButtonLabelsByMode) {
    Game::game->loadLevel(0);
    // Found by index, because setAct_bt renames the button and a lookup by name would fail after
    // the first call.
    auto label = [&] { return cav("playing/bts/#3")->child(1)->get<Text>()->text; };
    Game::game->setAct_bt("gun", "");
    EXPECT_EQ(cav("playing/bts/#3")->name(), "gun");
    EXPECT_EQ(label(), "gun") << "phone mode shows the name";
    // Switches the mode in mid-play. From here an empty second argument gives "space", and a given
    // one is shown as it is.
    Game::isPc = true;
    Game::game->setAct_bt("fly", "");
    EXPECT_EQ(label(), "space");
    Game::game->setAct_bt("fly", "down");
    EXPECT_EQ(label(), "down");
    // An empty name means that there is nothing to do, and takes the button away.
    Game::game->setAct_bt("", "");
    EXPECT_FALSE(cav("playing/bts/#3")->activeSelf());
}

TEST_F(GameTest, CameraDeadZone) {
    Game::game->loadLevel(0);
    Node* player = Game::game->player.get();
    Node* cam = camera();
    cam->setPosition({10, 0, -10});
    player->setPosition({10.4f, 1, 0});
    // Called directly with no time passing, so that no other part of a frame moves the player
    // between placing and checking.
    Game::game->onUpdate(0);
    EXPECT_NEAR(cam->position().x, 10, 1e-4) << "inside the dead zone the camera stays";
    // 10.6 is 0.6 from the centre, 0.1 past the allowed 0.5, so the camera moves by just that 0.1.
    player->setPosition({10.6f, 1, 0});
    Game::game->onUpdate(0);
    EXPECT_NEAR(cam->position().x, 10.1f, 1e-4) << "the player is held 0.5 right of the centre";
    EXPECT_NEAR(cav("playing/bts")->position().x, 10.1f, 1e-4) << "the buttons follow the camera";
    // The player stands at y = 1 and yet the camera's height does not follow.
    EXPECT_NEAR(cam->position().y, 0, 1e-4);
}

TEST_F(GameTest, AutoDeathRecordsTheTagOnceAndEndsAfterTheDelay) {
    Game::game->loadLevel(0);
    Game::game->playerDie(0.5f, "die_tree", false);
    // The state changes at once, while the end screen waits for the delay. Code that asks whether
    // play is on sees the death before the player does.
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_EQ(Tool::getRecord("die_tree", 0), 1);
    EXPECT_EQ(Tool::getRecordString("level0", ""), "die_tree");
    EXPECT_FALSE(cav("end")->activeSelf());
    // 32 frames have to last longer than the half second of delay.
    frame(32);
    EXPECT_TRUE(cav("end")->activeSelf());
    EXPECT_EQ(cav("end/score/label")->get<Text>()->text, "Deaths: 1");
    Game::game->loadLevel(0);
    Game::game->playerDie(0.5f, "die_tree", false);
    frame(32);
    EXPECT_EQ(cav("end/score/label")->get<Text>()->text, "Deaths: 2") << "the label shows the count, not a growing string";
    // The second death has the same tag, so the chapter's list does not become
    // "die_tree,die_tree".
    EXPECT_EQ(Tool::getRecordString("level0", ""), "die_tree");
}

#include "frame/rms.h"

TEST_F(GameTest, RmsCopiesTheChapterListsUpToTheFirstMissing) {
    Tool::recordWithLevel("p8_1", 1, 0);
    Tool::recordWithLevel("die_tree", 1, 0);
    Tool::recordWithLevel("p3_1", 1, 1);
    // Chapter 3 does have an entry, but chapter 2 has none. This tells a copy that stops at the
    // first gap from one that skips it.
    Tool::recordWithLevel("x_3", 1, 3);
    Rms rms;
    rms.onStart();
    // The names are joined by commas in the order they were recorded, not sorted.
    EXPECT_EQ(rms.rms[0], "p8_1,die_tree");
    EXPECT_EQ(rms.rms[1], "p3_1");
    EXPECT_EQ(rms.rms[2], "");
    EXPECT_EQ(rms.rms[3], "") << "chapter 2 has no list, so the copy stops there";
}
