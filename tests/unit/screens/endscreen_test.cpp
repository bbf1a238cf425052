/*
 * Taps the buttons of the end, win and tip screens on a small scene and reads back the log, the
 * played clips, the screen lock and which nodes are shown. The tap helper waits out any lock, then
 * marks the log and the mixer, clicks, and runs one frame, so the checks after it look at what
 * that click caused. Cases about the win screen set the chapter first, and for chapter 4 a level
 * object too. Delayed effects are checked by running the engine to just before and just after the
 * moment they are due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/game_event.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The end screen's links and the click scripts of the end, win and tip screens.
class EndScreenTest : public GameFixture {
protected:
    EndScreenTest() : GameFixture("endscreen") {}


    // A tap once the last lock has run out (and a newly shown button has started).
    void tap(const std::string& path) {
        // One frame runs even when there is no lock, so a button shown just before the call is
        // started. The cap of 300 frames keeps a lock that never ends from hanging the test.
        eng().frame(kFrame);
        for (int i = 0; i < 300 && InputManager::isLock; ++i) eng().frame(kFrame);
        Node* n = cav(path);
        // A fatal assertion leaves only this helper; after a missing node the calling test still
        // goes on to its own checks.
        ASSERT_NE(n, nullptr) << path;
        markLog();
        // Taken right before the click, so played() finds only clips started after it, not those
        // of an earlier tap in the same test.
        sounds_ = eng().mixer().playedSeq();
        eng().input().click(*n);
        eng().frame(kFrame);
    }
    bool played(const std::string& clip) const {
        const auto names = eng().mixer().playedSince(sounds_);
        return std::find(names.begin(), names.end(), clip) != names.end();
    }
    std::string nextLabel() const { return cav("win/next/label")->get<Text>()->text; }
    void showWin() {
        Game::game->showWin();
        run(0.1f);
    }
    // A chapter 4 level object with or without its disguise "m2" showing.
    void chapter4(bool m2Active) {
        // The chapter 4 case needs all three parts together: a level below playing/level_par,
        // level_obj pointing to it, and levelNo set to 4.
        auto level = Node::create("level");
        auto m2 = Node::create("m2");
        m2->setActive(m2Active);
        level->addChild(m2);
        Game::game->level_obj = NodeRef(cav("playing/level_par")->addChild(level));
        Game::levelNo = 4;
    }

    std::uint64_t sounds_ = 0;
};

TEST_F(EndScreenTest, StorePageAndShareTextFollowTheSettingsAndTheLanguage) {
    EXPECT_EQ(Gui::own->getAppUrl_str(), "https://store.example/app/id42?mt=8");
    eng().localization().setLanguage("Chinese");
    EXPECT_EQ(Gui::own->getShare_text(), "#Tumbleverse#，无厘头搞笑，穿越你的脑洞！");
    eng().localization().setLanguage("English");
    // The English text ends with the store address checked above, so a change of that address
    // alters both expectations; the Chinese text holds no link.
    EXPECT_EQ(Gui::own->getShare_text(), "Help!The game is hang Dad,Who can help me:https://store.example/app/id42?mt=8");
}

TEST_F(EndScreenTest, ReviewPageDependsOnTheMode) {
    struct Case {
        bool pc;
        const char* page;
    } cases[] = {{true, "open url: https://store.example/review-pc"},
                 {false, "open url: https://store.example/review-phone"}};
    for (const auto& c : cases) {
        Game::isPc = c.pc;
        for (const char* bt : {"end/hit_bts/hit_bt0", "end/hit_bts/hit_bt2"}) {
            SCOPED_TRACE(std::string(bt) + (c.pc ? " desktop" : " phone"));
            // Screen and button are switched on again in each of the four rounds, so no round
            // depends on what the tap before it left visible.
            Tool::enableObj("end", true);
            Tool::enableObj(bt, true);
            tap(bt);
            EXPECT_TRUE(saw("toReview"));
            EXPECT_TRUE(saw(c.page));
            EXPECT_TRUE(InputManager::isLock);
            // The tap waited for the previous lock to end, so this second is the new click's own;
            // the tolerance covers the frame that ran after it.
            EXPECT_NEAR(InputManager::getLockTime_second(), 1, 0.05f);
        }
    }
}

TEST_F(EndScreenTest, GamePageButtonsOpenTheirPageByName) {
    Tool::enableObj("end", true);
    tap("end/2");
    EXPECT_TRUE(saw("open url: https://store.example/g2"));
    EXPECT_TRUE(InputManager::isLock);
    tap("end/0");
    EXPECT_TRUE(saw("open url: https://store.example/g0"));
    // A fresh mark keeps the two pages opened above out of the count below, which must be zero.
    markLog();
    Gui::own->toGamePage(3);
    EXPECT_TRUE(saw("err:no game page 3"));
    const auto lines = logged();
    // rfind with position 0 tests for a prefix, so a line that merely contains the words further
    // on isn't counted.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("open url:", 0) == 0; }),
              0);
}

TEST_F(EndScreenTest, UrlOpensThePictureAddress) {
    Tool::enableObj("end", true);
    tap("end/url");
    EXPECT_TRUE(saw("open url: https://pictures.example/die_tree"));
}

TEST_F(EndScreenTest, ShareAndLeaderboardOnlyLockTheScreen) {
    // The share button is built here: a node with a Button, handed to addBt_act before it is
    // tapped.
    auto share = Node::create("share");
    share->add<Button>();
    Tool::addBt_act(cav("end")->addChild(share));
    Tool::enableObj("end", true);
    tap("end/share");
    EXPECT_NEAR(InputManager::getLockTime_second(), 1, 0.05f);
    EXPECT_TRUE(shown("end"));
    Gui::own->hideEndInfo(false);
    // Runs past the one-second lock of the share tap, so the lock measured at the end belongs to
    // the leaderboard tap.
    run(1.1f);
    auto board = Node::create("gameCenter");
    board->add<Button>();
    Tool::addBt_act(eng().canvas()->addChild(board));
    tap("gameCenter");
    EXPECT_EQ(cav("leaderboard"), nullptr);  // no social service in this scene: nothing to show
    EXPECT_NEAR(InputManager::getLockTime_second(), 1, 0.05f);
}

TEST_F(EndScreenTest, Rate1TradesTheEndScreenForTheWinScreen) {
    Tool::enableObj("end", true);
    tap("end/rate1");
    EXPECT_FALSE(shown("end"));
    EXPECT_FALSE(shown("win"));
    // For about a second neither screen shows; the win screen comes only after that pause.
    run(1.05f);
    EXPECT_TRUE(shown("win"));
    // Reads the button's own flag, which tells that rate1 itself was switched off and not just the
    // end screen around it.
    EXPECT_FALSE(cav("end/rate1")->activeSelf());
}

TEST_F(EndScreenTest, NextHidesTheWinScreenAtOnceOutsideTheTaunt) {
    struct Case {
        const char* what;
        int chapter;
        bool m2;
    } cases[] = {{"another chapter", 2, false}, {"chapter 4 in disguise", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.chapter == 4)
            chapter4(c.m2);
        else
            Game::levelNo = c.chapter;
        // The first case leaves the win screen hidden, so it is shown anew for each case.
        showWin();
        tap("win/next");
        EXPECT_FALSE(shown("win"));
        EXPECT_TRUE(played("ok"));
        EXPECT_EQ(nextLabel(), "下一关");
    }
}

TEST_F(EndScreenTest, NextInChapterFourSeesThroughTheMissingDisguise) {
    // Chapter 4 with m2 switched off is the one combination here that delays the hiding: the label
    // turns into the taunt and the screen stays for two seconds.
    chapter4(false);
    showWin();
    tap("win/next");
    EXPECT_TRUE(played("ok"));
    EXPECT_TRUE(shown("win"));
    EXPECT_EQ(nextLabel(), "你以为换个马甲就不认得你了？想得美。。");
    EXPECT_NEAR(InputManager::getLockTime_second(), 2, 0.05f);
    // 1.9 s is still inside the two-second wait; the next 0.15 s makes 2.05 s and passes its end,
    // where the label must be back to normal.
    run(1.9f);
    EXPECT_TRUE(shown("win"));
    run(0.15f);
    EXPECT_FALSE(shown("win"));
    EXPECT_EQ(nextLabel(), "下一关");
    EXPECT_TRUE(played("pop"));
}

TEST_F(EndScreenTest, TipSlidesAwayAndIsGone) {
    tap("tipBc");
    // One frame after the tap the tip still exists, as it is sliding; afterwards it must be gone
    // from the tree, not only hidden.
    EXPECT_NE(cav("tipBc"), nullptr);
    run(1.1f);
    EXPECT_EQ(cav("tipBc"), nullptr);
}

TEST_F(EndScreenTest, HelpHintSlidesInUntilItWasSeen) {
    Tool::record("help1", 1);
    Gui::own->showHelp1();
    EXPECT_FALSE(eng().scene().root().find("uiCanvas/help/info1")->activeSelf());
    // A record of 0 counts as not seen, although the record exists, so the same call now shows the
    // hint.
    Tool::record("help1", 0);
    Gui::own->showHelp1();
    Node* info1 = eng().scene().root().find("uiCanvas/help/info1");
    EXPECT_TRUE(info1->activeSelf());
    // The slide has ended by 2.05 s, with the hint resting at local x 0.
    run(2.05f);
    EXPECT_NEAR(info1->localPosition.x, 0, 1e-3);
}

}  // namespace
