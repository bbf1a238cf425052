/*
 * Puts two men, man0 and man1, into an engine fixture and checks walking, jumping, the hand-over
 * of control, contacts and deaths. Most tests settle the men with land(), enter the playing state
 * with play(), then set a button flag or lay a node against a man and call step(). Results are
 * read back from velocities, image scale and alpha, Game::state and the records kept through Tool.
 * Button flags and Game::state are shared statics, so what one part of a test sets still holds in
 * the next.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "avatars/twin_men.h"
#include "controls/buttons.h"
#include "support/game_content/twins/twins_engine.h"

using namespace tv;
using tv::twinstest::TwinsEngine;

namespace {

using ManTest = TwinsEngine;

struct WalkCase {
    const char* name;
    bool inAir;
    bool right;
    // Expected velocity.x after each step, in order; the length of the list also sets how many
    // steps are run.
    std::vector<float> speeds;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class ManWalkTest : public TwinsEngine, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ManWalkTest, GainsOneStepAtATimeThenHoldsTheTopSpeed) {
    const WalkCase& c = GetParam();
    land();
    if (c.inAir) {
        place("man0", {0, 2});
        // Two steps of falling build up enough speed to prove he is airborne; otherwise the air
        // figures would be compared with a ground walk.
        step();
        step();
        ASSERT_GT(std::abs(body("man0").velocity.y), 0.1f);
    }
    play();
    (c.right ? Right::isDown : Left::isDown) = true;
    for (std::size_t i = 0; i < c.speeds.size(); ++i) {
        step();
        EXPECT_NEAR(body("man0").velocity.x, c.speeds[i], 1e-4f) << "step " << i + 1;
    }
    EXPECT_FLOAT_EQ(man("man0")->localScale.x, c.right ? 1.0f : -1.0f);
}

// On the ground a step adds 0.5 up to 2.6, so the sixth goes from 2.5 to 2.6, not 3. In the air it
// adds 0.3 up to 2.5: eight steps give 2.4 and the ninth is cut to 2.5.
INSTANTIATE_TEST_SUITE_P(
    Man, ManWalkTest,
    ::testing::Values(WalkCase{"GroundRight", false, true, {0.5f, 1, 1.5f, 2, 2.5f, 2.6f, 2.6f}},
                      WalkCase{"GroundLeft", false, false, {-0.5f, -1, -1.5f, -2, -2.5f, -2.6f}},
                      WalkCase{"Air", true, true, {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.1f, 2.4f, 2.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManTest, BothDirectionsHeldCancelFromRestAndEndFacingRight) {
    land();
    play();
    Left::isDown = Right::isDown = true;
    step();
    EXPECT_NEAR(body("man0").velocity.x, 0, 1e-5f);
    EXPECT_FLOAT_EQ(man("man0")->localScale.x, 1);
}

TEST_F(ManTest, OnlyTheControlledManObeysTheButtons) {
    land();
    play();
    Right::isDown = true;
    // Three steps give 3 x 0.5 = 1.5; two would reach exactly 1 and fail the strict comparison.
    for (int i = 0; i < 3; ++i) step();
    EXPECT_GT(body("man0").velocity.x, 1);
    EXPECT_NEAR(body("man1").velocity.x, 0, 1e-5f);
}

TEST_F(ManTest, AJumpSetsTheUpSpeedOnceAndOnlyFromTheGround) {
    land();
    play();
    body("man0").velocity.y = -3;  // the jump speed does not depend on what it was
    Up::isDown = true;
    step();
    // The speed is set before the step's gravity acts, hence 8.8 less one step of it. Adding to
    // the old -3 would end 3 lower.
    EXPECT_NEAR(body("man0").velocity.y, 8.8f - kGravity * 0.02f, 1e-3f);
    EXPECT_FALSE(Up::isDown) << "one press, one jump";
    EXPECT_EQ(man4("man0").ani()->state, "jump");
    step();
    const float rising = body("man0").velocity.y;
    Up::isDown = true;
    step();
    EXPECT_NEAR(body("man0").velocity.y, rising - kGravity * 0.02f, 1e-3f) << "no jump in the air";
}

TEST_F(ManTest, AShelfThatIsNotGroundGivesNoJump) {
    place("man0", {-6, -1.2f});
    land();
    ASSERT_NEAR(man("man0")->position().y, -1.38f, 0.02f) << "standing on the shelf";
    play();
    Up::isDown = true;
    step();
    EXPECT_LT(body("man0").velocity.y, 0.1f);
}

TEST_F(ManTest, AStaticWallOnlyTurnsTheManAMovingCrateIsPushed) {
    place("man0", {-8.45f, kStandY});
    land();
    play();
    Left::isDown = true;
    step();
    EXPECT_FLOAT_EQ(man("man0")->localScale.x, -1);
    EXPECT_NEAR(body("man0").velocity.x, 0, 1e-5f);
    // Left must be let go first: with both buttons held the two changes cancel and the crate check
    // would read 0.
    Left::isDown = false;
    place("man0", {8.37f, kStandY});
    Right::isDown = true;
    step();
    EXPECT_NEAR(body("man0").velocity.x, 0.5f, 1e-4f);
}

TEST_F(ManTest, TheChangeButtonHandsControlToTheIdleMan) {
    land();
    play();
    Game::game->setAct_bt("change", "");
    Act::release();
    EXPECT_TRUE(man4("man1").isAct());
    EXPECT_FALSE(man4("man0").isAct());
    EXPECT_FLOAT_EQ(man("man1")->get<Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(man("man0")->get<Image>()->color.a, 0.5f);
    EXPECT_EQ(Game::game->cam_tar.get(), man("man1"));
    EXPECT_EQ(Game::game->act_obj.get(), man("man1")) << "the death picture follows the steered man";
    EXPECT_EQ(controlledMan(), man("man1"));
    Act::release();
    EXPECT_TRUE(man4("man0").isAct());
    man("man0")->get<Image>()->color.a = 0.9f;
    EXPECT_EQ(changeIndex(), 0) << "only above 0.9 counts as opaque";
}

TEST_F(ManTest, ControlFallsToMan1WhenMan0IsHidden) {
    man("man0")->setActive(false);
    EXPECT_EQ(controlledMan(), man("man1"));
}

TEST_F(ManTest, TriggersFireOutsideTheEndStateCollisionsOnlyWhilePlaying) {
    land();
    for (Game::States state : {Game::States::reLife, Game::States::said_lau}) {
        Game::state = state;
        Node* inv = touching("man0", "g_inv", true);
        Node* rock = touching("man0", "upDie", false);
        step();
        EXPECT_FALSE(inv->activeSelf()) << "trigger in state " << static_cast<int>(state);
        EXPECT_EQ(Game::state, state) << "the rock is ignored";
        // The solid rock would otherwise still lie against man0 in the next round.
        eng().scene().destroyNow(rock);
    }
    Game::state = Game::States::end;
    Node* inv = touching("man0", "g_inv", true);
    step();
    EXPECT_TRUE(inv->activeSelf()) << "nothing fires once the life has ended";
}

struct DownDieCase {
    const char* name;
    const char* who;
    int choose4;  // -1: no record
    bool bian5;
    // True: the man is hidden and play goes on. False: he stays visible and the state becomes end.
    bool vanishes;
};

void PrintTo(const DownDieCase& c, std::ostream* os) { *os << c.name; }

class DownDieTest : public TwinsEngine, public ::testing::WithParamInterface<DownDieCase> {};

TEST_P(DownDieTest, TheIdleManBeforeTheBrothersMeetOnlyDropsOut) {
    const DownDieCase& c = GetParam();
    if (c.choose4 >= 0) Tool::record("choose_4", c.choose4);
    if (c.bian5) Tool::record("bian_5", 1);
    land();
    play();
    touching(c.who, "downDie", false);
    step();
    EXPECT_EQ(man(c.who)->activeSelf(), !c.vanishes);
    EXPECT_EQ(Game::state, c.vanishes ? Game::States::playing : Game::States::end);
}

// man1 drops out only with choose_4 absent or 0 and bian_5 absent; the last three rows each break
// one condition.
INSTANTIATE_TEST_SUITE_P(Man, DownDieTest,
                         ::testing::Values(DownDieCase{"IdleBeforeTheChoice", "man1", -1, false, true},
                                           DownDieCase{"IdleAfterChoice0", "man1", 0, false, true},
                                           DownDieCase{"IdleOnTheSwitchRoute", "man1", 1, false, false},
                                           DownDieCase{"IdleAfterTheyMet", "man1", -1, true, false},
                                           DownDieCase{"Controlled", "man0", -1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManTest, NeedlesKillWithTheirTag) {
    land();
    play();
    touching("man0", "spikes", false, "die");
    step();
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_EQ(Tool::getRecord("die_needle", 0), 1);
}

}  // namespace
