/*
 * Checks the input manager in a small headless scene: how start-up measures the screen and places
 * the controls, how the tap lock runs out, and how a drag moves the water's wall. The lock tests
 * follow two separate clocks, a countdown that frees taps and a timer that shows the button row
 * again, and step through both with run(). The drag tests add a player and an armed record, call
 * onDrag directly and read the node positions back. Game and player are reached through statics,
 * so SetUp installs them for each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/game_fixture.h"

using namespace tv;

namespace {

// A headless engine on the tiny input-and-sound scene, with a game controller
// that is in play and owns the scene's control buttons (it is kept out of the
// scene, so its own start-up does not run).
class InputManagerTest : public GameFixture {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame

    InputManagerTest() : GameFixture("inputsound", kStep) {}

    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; the macro passes it
        // on, so nothing below runs against a scene that failed to load.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        controller = Node::create("game");
        Game::game = controller->add<Game>();
        Game::game->playerBts = NodeRef(bts());
        Game::state = Game::States::playing;
        Tool::addBt_act(cav("nothingHere"));
    }
    void TearDown() override {
        // The controller goes first, while the engine that the base TearDown takes down still
        // exists.
        controller.reset();
        GameFixture::TearDown();
    }

    Node* bts() const { return cav("playing/bts"); }
    // A real click through the button wiring the game gives every tappable object.
    void tap(const std::string& path) { eng().input().click(*cav(path)); }

    std::shared_ptr<Node> controller;
};

TEST_F(InputManagerTest, StartUpMeasuresTheViewAndPlacesTheControlsAgainstItsEdges) {
    EXPECT_EQ(InputManager::instance, eng().scene().root().find("managers")->get<InputManager>());
    EXPECT_EQ(InputManager::screen_width, 1136);
    EXPECT_EQ(InputManager::screen_height, 640);
    // 1136 x 640 pixels at 100 pixels to a unit: half the width is 5.68 and half the height 3.2,
    // measured from the centre.
    EXPECT_NEAR(InputManager::lBound, -5.68f, 1e-5f);
    EXPECT_NEAR(InputManager::dBound, -3.2f, 1e-5f);
    EXPECT_NEAR(InputManager::screen_w, 11.36f, 1e-5f);
    EXPECT_TRUE(InputManager::isIphone5 && !InputManager::isIpad && !InputManager::isIpod);
    EXPECT_EQ(logged("xBound=-5.68"), 1);
    EXPECT_EQ(logged("screen_width=1136,screen_height=640"), 1);
    EXPECT_EQ(logged("is iphone5:"), 1);
    ASSERT_TRUE(InputManager::lock_obj);
    EXPECT_EQ(InputManager::lock_obj->parent(), &eng().scene().root());

    struct Case {
        const char* path;
        Vec3 world;
    };
    // Each place is an inset from the nearest edge. Button 0 sits 0.95 in from the left, -5.68 +
    // 0.95 = -4.73, and button 2 mirrors it at 5.68 - 0.95 = 4.73; the row is 0.7 above the
    // bottom, -3.2 + 0.7 = -2.5.
    const Case cases[] = {
        {"playing/bts/0", {-4.73f, -2.5f, 0}}, {"playing/bts/1", {-3.03f, -2.5f, 0}},
        {"playing/bts/2", {4.73f, -2.5f, 0}},  {"playing/bts/3", {3.03f, -2.5f, 0}},
        {"playing/up/back", {-5.18f, 2.6f, 0}}, {"start/exitGame", {5.18f, 2.0f, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 at = cav(c.path)->position();
        EXPECT_NEAR(at.x, c.world.x, 1e-4f) << c.path;
        EXPECT_NEAR(at.y, c.world.y, 1e-4f) << c.path;
        EXPECT_NEAR(at.z, c.world.z, 1e-4f) << c.path;
    }
}

TEST_F(InputManagerTest, ScreenShapeClassesSetExactlyOneFlag) {
    struct Case {
        int w, h;
        bool iphone5, ipad, ipod;
        const char* line;
    };
    // The class follows width over height: 2436 / 1125 is about 2.17 and 1024 / 768 about 1.33,
    // while 1.4 to 1.7 with both ends included falls in the middle class.
    const Case cases[] = {
        {2436, 1125, true, false, false, "is iphone5:"},
        {1024, 768, false, true, false, "is ipad"},
        {1500, 1000, false, false, true, "is ipod"},
        {1700, 1000, false, false, true, "is ipod"},  // exactly 1.7
        {1400, 1000, false, false, true, "is ipod"},  // exactly 1.4
    };
    for (const Case& c : cases) {
        // Start-up has already logged a line for its own screen, so the test looks for one more
        // rather than for one.
        const int before = logged(c.line);
        InputManager::classifyScreen(c.w, c.h);
        EXPECT_EQ(InputManager::isIphone5, c.iphone5) << c.w << "x" << c.h;
        EXPECT_EQ(InputManager::isIpad, c.ipad) << c.w << "x" << c.h;
        EXPECT_EQ(InputManager::isIpod, c.ipod) << c.w << "x" << c.h;
        EXPECT_EQ(logged(c.line), before + 1) << c.w << "x" << c.h;
    }
}

TEST_F(InputManagerTest, TapsWaitForTheCountdownAndButtonsForTheTimer) {
    InputManager::lockScreen(1, true);
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_FALSE(bts()->activeSelf());
    run(0.2f);
    const auto played = eng().mixer().playedSeq();
    tap("nothingHere");
    EXPECT_EQ(logged("click lock=nothingHere"), 1);
    EXPECT_TRUE(eng().mixer().playedSince(played).empty()) << "a dropped tap makes no click sound";

    run(0.7f);
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_FALSE(bts()->activeSelf());
    run(0.2f);
    EXPECT_FALSE(InputManager::isLock);
    EXPECT_TRUE(bts()->activeSelf()) << "the 1 s timer shows the buttons again";

    tap("nothingHere");
    EXPECT_EQ(logged("click lock=nothingHere"), 1);
    EXPECT_EQ(eng().mixer().playedSince(played), std::vector<std::string>{"de"});
}

TEST_F(InputManagerTest, ShortUnlockInsideALongLockFreesTapsButNotTheButtons) {
    InputManager::lockScreen(3, true);
    run(0.2f);
    // Timeline from the first lock: taps come free at 0.2 + 0.5 = 0.7 s, the buttons are still
    // hidden at 2.8 s and are back by 3.1 s, after the first lock's 3 s.
    InputManager::lockScreen(0.5f, false);
    EXPECT_FLOAT_EQ(InputManager::getLockTime_second(), 0.5f) << "the newer, shorter lock replaces the countdown";
    run(0.6f);
    EXPECT_FALSE(InputManager::isLock);
    EXPECT_FALSE(bts()->activeSelf());
    run(2.0f);
    EXPECT_FALSE(bts()->activeSelf());
    run(0.3f);
    EXPECT_TRUE(bts()->activeSelf()) << "the 3 s timer still completes";
}

TEST_F(InputManagerTest, LockTimeLeftCountsDownInSeconds) {
    InputManager::lockScreen(2, true);
    EXPECT_FLOAT_EQ(InputManager::getLockTime_second(), 2.0f);
    run(1.0f);
    EXPECT_NEAR(InputManager::getLockTime_second(), 1.0f, 1e-3f);
}

TEST_F(InputManagerTest, ZeroTimeReleasesAtOnceAndShowsOrHidesTheButtons) {
    struct Case {
        bool show;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        InputManager::lockScreen(1000, false);
        ASSERT_TRUE(InputManager::isLock);
        InputManager::lockScreen(0, c.show);
        EXPECT_FALSE(InputManager::isLock);
        EXPECT_FLOAT_EQ(InputManager::getLockTime_second(), 0);
        EXPECT_EQ(bts()->activeSelf(), c.show);
    }

    // The first call starts the 1 s button timer. The second ends the lock and hides the row, yet
    // the timer still fires and shows it.
    InputManager::lockScreen(1, true);
    InputManager::lockScreen(0, false);
    run(1.1f);
    EXPECT_TRUE(bts()->activeSelf()) << "the release leaves a running button timer alone";
}

TEST_F(InputManagerTest, TapOnAnUnknownNameDuringPlayLocksBrieflyAndHidesTheButtonsForGood) {
    Left::isDown = true;
    const auto played = eng().mixer().playedSeq();
    tap("nothingHere");
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_FALSE(bts()->activeSelf());
    EXPECT_FALSE(Left::isDown) << "hiding the buttons lets go of them";
    EXPECT_EQ(eng().mixer().playedSince(played), std::vector<std::string>{"de"});
    EXPECT_EQ(eng().mixer().clipOn(0), "de");

    run(0.56f);
    EXPECT_FALSE(InputManager::isLock) << "0.5 s later taps are taken again";
    run(2.0f);
    EXPECT_FALSE(bts()->activeSelf()) << "nothing schedules the buttons' return";
}

// The drag widens or narrows the gap between "g0" and "g1" and keeps the water in it.
class DragTest : public InputManagerTest {
protected:
    void SetUp() override {
        InputManagerTest::SetUp();
        playerNode = Node::create("player");
        Player::own = playerNode->add<Player>();
        Game::game->level_obj = NodeRef(eng().scene().findActive("level"));
        // This record is what arms the drag; with 0 in it onDrag moves nothing.
        Tool::record("lau4_1", 1);
    }
    void TearDown() override {
        // Cleared before the node is freed, so the static does not point at a dead player.
        Player::own = nullptr;
        playerNode.reset();
        InputManagerTest::TearDown();
    }
    Node* level(const char* name) const { return eng().scene().findActive("level")->find(name); }
    Node* dragged() const { return cav("bt_l1"); }
    float gap() const { return level("g1")->position().x - level("g0")->position().x; }
    void drag(float dx, int touches = 1) { InputManager::onDrag(dragged(), {touches, dx}); }

    std::shared_ptr<Node> playerNode;
};

TEST_F(DragTest, WaterFillsTheGapWithItsAreaKept) {
    // 50 pixels are half a unit, so g0 goes from 0 to -0.5. The water is then made to fit: its
    // height scale comes out at 6.7 / 2.6, about 2.58.
    drag(-50);
    const Vec2 s = level("water")->lossyScale();
    EXPECT_NEAR(s.x, 1.0f, 1e-5f);
    EXPECT_NEAR(s.y, 6.7f / 2.6f, 1e-5f);
    const Vec3 at = level("water")->position();
    EXPECT_NEAR(at.x, 1.3f, 1e-5f);
    EXPECT_NEAR(at.y, -7.1f, 1e-5f);
    EXPECT_NEAR(level("g0")->position().x, -0.5f, 1e-6f);
}

TEST_F(DragTest, TheGapStaysBetweenItsBounds) {
    level("g1")->setPosition({2.5f, 0, 0});
    std::vector<float> gaps;
    for (int i = 0; i < 6; ++i) {
        drag(-50);
        gaps.push_back(gap());
    }
    // The bound is tested before the move, not after: at 4.0 the gap is still under 4.1, so it
    // takes one more step to 4.5 and stops there. Going right, 2.5 steps to 2.0, which is no
    // longer over 2. Half-unit steps are exact in a float, so plain equality works.
    EXPECT_EQ(gaps, (std::vector<float>{3.0f, 3.5f, 4.0f, 4.5f, 4.5f, 4.5f})) << "left: moves only while under 4.1";
    gaps.clear();
    for (int i = 0; i < 6; ++i) {
        drag(50);
        gaps.push_back(gap());
    }
    EXPECT_EQ(gaps, (std::vector<float>{4.0f, 3.5f, 3.0f, 2.5f, 2.0f, 2.0f})) << "right: moves only while over 2";
}

TEST_F(DragTest, ActsOnlyOnTheOneArmedDragOfOneMovingTouch) {
    struct Case {
        const char* what;
        std::function<void(Node& dragged)> arrange;
        int touches;
        float dx;
    };
    const Case cases[] = {
        {"locked", [](Node&) { InputManager::lockScreen(1, true); }, 1, -50},
        {"another object", [](Node& n) { n.setName("bt_l2"); }, 1, -50},
        {"not armed", [](Node&) { Tool::record("lau4_1", 0); }, 1, -50},
        {"two touches", [](Node&) {}, 2, -50},
        {"a move under 2 pixels", [](Node&) {}, 1, -1.5f},
    };
    // Fetched once, because dragged() looks the node up as "bt_l1" and a case renames it.
    Node* bt = dragged();
    for (const Case& c : cases) {
        // Undoes what the previous case may have changed, starting with its lock.
        InputManager::lockScreen(0, true);
        bt->setName("bt_l1");
        Tool::record("lau4_1", 1);
        level("g0")->setPosition({0, 0, 0});
        level("water")->localScale = {1, 1, 1};
        c.arrange(*bt);
        InputManager::onDrag(bt, {c.touches, c.dx});
        EXPECT_EQ(level("g0")->position().x, 0.0f) << c.what;
        EXPECT_EQ(level("water")->localScale, (Vec3{1, 1, 1})) << c.what;
    }
}

}  // namespace
