/*
 * Drives the on-screen control buttons with simulated fingers and desktop keys, then checks the
 * static isDown flags and what the player's body does with them. The pointer helpers turn a node
 * into a screen point and hand the event to the engine's input; the flags can be read straight
 * after, with no frame in between. A key change gets a frame to run before its flag is read. The
 * later fixtures put the figure inside the flying machine and check what a release of the act
 * button changes.
 */
#include <string>

#include "support/game_content/player/player_engine.h"

using namespace tv;
using tv::playertest::PlayerEngine;

namespace {

class ButtonsTest : public PlayerEngine {
protected:
    // Index order in the row is 0 left, 1 right, 2 up, 3 act.
    Node* bt(int i) { return cav("playing/bts")->child(static_cast<std::size_t>(i)); }
    Vec2 at(Node* n) { return screenOf(n); }
    Vec2 nowhere() { return {568, 20}; }
    void down(int id, Node* n) { eng().input().pointerDown(id, at(n), eng().scene(), eng().view()); }
    void move(int id, Vec2 p) { eng().input().pointerMove(id, p, eng().scene(), eng().view()); }
    void up(int id, Vec2 p) { eng().input().pointerUp(id, p, eng().scene(), eng().view()); }
    void key(const char* name, bool pressed) {
        if (pressed)
            eng().input().keyDown(name);
        else
            eng().input().keyUp(name);
        run(kFrame);
    }
};

TEST_F(ButtonsTest, EachButtonGetsAButtonToListenOn) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bt(i)->getAll<Button>().size(), 1u) << "button " << i;
    EXPECT_NE(cav("playing/walk_bt")->get<Button>(), nullptr);
}

TEST_F(ButtonsTest, PressSlideOffAndSlideBackOn) {
    struct Case {
        int index;
        bool* flag;
    } cases[] = {{0, &Left::isDown}, {1, &Right::isDown}, {2, &Up::isDown}, {3, &Act::isDown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        down(1, bt(c.index));
        EXPECT_TRUE(*c.flag) << "press";
        move(1, nowhere());
        EXPECT_FALSE(*c.flag) << "the finger left it";
        move(1, at(bt(c.index)));
        EXPECT_TRUE(*c.flag) << "the finger slid back on";
        up(1, at(bt(c.index)));
        EXPECT_FALSE(*c.flag) << "release";
    }
}

TEST_F(ButtonsTest, FingerSlidesFromLeftToRightWithoutLifting) {
    down(2, bt(0));
    ASSERT_TRUE(Left::isDown);
    // The same pointer id goes on, so this one move has to let go of the left button and press the
    // right one.
    move(2, at(bt(1)));
    EXPECT_FALSE(Left::isDown);
    EXPECT_TRUE(Right::isDown);
    up(2, at(bt(1)));
    EXPECT_FALSE(Right::isDown) << "lifting the finger lets go of the button it slid onto";
}

TEST_F(ButtonsTest, InactiveButtonHearsNothing) {
    Game::isPc = true;
    bt(2)->setActive(false);
    // Names the node directly instead of looking it up by screen point, so the inactive button
    // itself has to turn the press down.
    eng().input().pressNode(1, *bt(2));
    key("w", true);
    EXPECT_FALSE(Up::isDown);
}

TEST_F(ButtonsTest, DesktopAxisCountsOnlyWhenFullyOver) {
    struct Case {
        bool desktop;
        std::vector<const char*> keys;
        bool left, right;
    } cases[] = {
        {true, {"left"}, true, false},   {true, {"d"}, false, true},
        {true, {"left", "right"}, false, false},  // the axis reads 0
        {false, {"right"}, false, false},          // phones read no keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys[0]) + (c.desktop ? " desktop" : " phone"));
        Game::isPc = c.desktop;
        for (const char* k : c.keys) eng().input().keyDown(k);
        run(kFrame);
        EXPECT_EQ(Left::isDown, c.left);
        EXPECT_EQ(Right::isDown, c.right);
        for (const char* k : c.keys) eng().input().keyUp(k);
        run(kFrame);
        EXPECT_FALSE(Left::isDown || Right::isDown);
    }
}

TEST_F(ButtonsTest, DesktopAxisOverridesATouch) {
    Game::isPc = true;
    down(1, bt(0));
    ASSERT_TRUE(Left::isDown);
    // The touch sets the flag at once, but the next desktop frame writes the axis result over it.
    run(kFrame);
    EXPECT_FALSE(Left::isDown) << "no key held, so the axis reads 0";
}

TEST_F(ButtonsTest, UpKeysGiveOneJumpPerPress) {
    Game::isPc = true;
    land();
    play();
    for (const char* k : {"w", "up", "joy2", "joy16"}) {
        SCOPED_TRACE(k);
        key(k, true);
        // Still in the air after 0.05 s; the further 1 s below is long enough to land with the key
        // held down.
        run(0.05f);
        EXPECT_TRUE(player().isJumping) << "the press jumps";
        EXPECT_FALSE(Up::isDown) << "and the player took the press";
        run(1.0f);
        ASSERT_FALSE(player().isJumping) << "landed";
        EXPECT_LT(std::abs(body().velocity.y), 0.01f) << "holding the key does not jump again";
        key(k, false);
        EXPECT_FALSE(Up::isDown);
    }
}

TEST_F(ButtonsTest, UpKeyHoldsUntilItComesUpWhenNobodyTakesIt) {
    Game::isPc = true;
    key("up", true);
    run(0.1f);
    EXPECT_TRUE(Up::isDown) << "outside play the player leaves the flag alone";
    key("up", false);
    EXPECT_FALSE(Up::isDown);
}

TEST_F(ButtonsTest, HeldUpButtonJumpsOnce) {
    land();
    play();
    down(1, bt(2));
    run(0.05f);
    EXPECT_TRUE(player().isJumping);
    run(1.0f);
    EXPECT_FALSE(player().isJumping);
    EXPECT_LT(std::abs(body().velocity.y), 0.01f);
    // The finger never lifts: leaving the button and coming back with the same pointer is what
    // sets the flag again.
    move(1, nowhere());
    move(1, at(bt(2)));
    run(0.05f);
    EXPECT_TRUE(player().isJumping) << "a new slide onto the button is a new press";
}

TEST_F(ButtonsTest, WalkButtonWalksRightWhileHeld) {
    land();
    Node* walker = cav("playing/walk_bt");
    down(1, walker);
    run(3 * kFrame);
    // Three frames at 0.5 each give 1.5. After the release three more frames leave it there, so
    // nothing is added and nothing slows the body.
    EXPECT_NEAR(body().velocity.x, 1.5f, 1e-4f) << "one step a frame, even outside play";
    up(1, at(walker));
    run(3 * kFrame);
    EXPECT_NEAR(body().velocity.x, 1.5f, 1e-4f);
}

// Chapter 1's flying machine: the release puts the figure back under "playing"
// and shows left, right and up.
class ActTest : public ButtonsTest {
protected:
    // Sets up a combination that the release acts on: chapter 1 and a button named "fly". Gravity
    // is zeroed so that its return to Game::playerGravity can be seen.
    void board() {
        land();
        play();
        Game::levelNo = 1;
        bt(3)->setName("fly");
        figure()->setParent(level("level1_1/fly"), true);
        body().gravityScale = 0;
    }
    void expectLeftTheMachine() {
        EXPECT_EQ(figure()->parent(), cav("playing"));
        EXPECT_FLOAT_EQ(body().gravityScale, Game::playerGravity);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(bt(i)->activeSelf()) << i;
        EXPECT_FALSE(bt(3)->activeSelf());
        EXPECT_NE(level("level1_1/fly"), nullptr);
        run(1.05f);
        EXPECT_NE(level("level1_1/fly1"), nullptr) << "renamed a second later";
    }
};

TEST_F(ActTest, PointerReleaseLeavesTheFlyingMachine) {
    board();
    down(1, bt(3));
    EXPECT_TRUE(Act::isDown);
    // Lifts away from the button without a move first; the button pressed by this pointer still
    // gets its release.
    up(1, nowhere());
    EXPECT_FALSE(Act::isDown);
    expectLeftTheMachine();
}

class ActKeyTest : public ActTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ActKeyTest, DesktopKeyReleasesLikeThePointer) {
    Game::isPc = true;
    board();
    key(GetParam(), true);
    EXPECT_TRUE(Act::isDown);
    EXPECT_EQ(figure()->parent(), level("level1_1/fly")) << "a press alone does nothing";
    key(GetParam(), false);
    EXPECT_FALSE(Act::isDown);
    expectLeftTheMachine();
}

INSTANTIATE_TEST_SUITE_P(Buttons, ActKeyTest, ::testing::Values("space", "joy1", "joy17"));

TEST_F(ActTest, ReleaseDoesNothingOutsideItsRow) {
    // Near misses of chapter 1 with "fly": a wrong chapter, a name with something added, or
    // another name.
    struct Case {
        int chapter;
        const char* name;
    } cases[] = {{0, "fly"}, {1, "fly_"}, {4, "fly"}, {1, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + " " + c.name);
        board();
        Game::levelNo = c.chapter;
        bt(3)->setName(c.name);
        Node* machine = level("level1_1/fly");
        // release() is called without a press, so the flag is raised by hand to show that it is
        // cleared even when no row matches.
        Act::isDown = true;
        Act::release();
        EXPECT_FALSE(Act::isDown);
        EXPECT_EQ(figure()->parent(), machine);
        // Waits past the second after which a matching release would have renamed the machine.
        run(1.05f);
        EXPECT_EQ(machine->name(), "fly");
    }
}

}  // namespace
