/*
 * Drives a single player figure through an engine fixture and checks walking, jumping, flight,
 * contacts, deaths and the win. The usual order is land(), play(), a button flag or a touching
 * node, then step() for one physics step or run() for a stretch of time. Outcomes are read from
 * the body's velocity, the animator state, the mixer, Game::state, the records and the log
 * searched by saw(). Game::state gates the controls and the contacts, so a test that leaves out
 * play() is checking that nothing happens.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "support/game_content/player/player_engine.h"

using namespace tv;
using tv::playertest::PlayerEngine;

namespace {

using PlayerTest = PlayerEngine;

TEST_F(PlayerTest, StartTakesTheFirstFiveChildrenAsPoints) {
    EXPECT_EQ(Player::instance(), &player());
    // The points are compared by child index, so the order of the figure's children in the level
    // matters.
    for (std::size_t i = 0; i < player().points.size(); ++i)
        EXPECT_EQ(player().points[i].get(), figure()->child(i)) << "point " << i;
    EXPECT_EQ(player().rig(), &body());
    EXPECT_EQ(player().ani(), figure()->get<Animator>());
    EXPECT_TRUE(saw("create player"));
}

// The horizontal speed after each physics step of holding one button.
struct WalkCase {
    const char* name;
    bool inAir;     // walk while falling from high up
    int playerDir;  // the controls' direction
    bool right;     // which button is held
    // One expected velocity.x for each step; the list's length decides how long the button is
    // held.
    std::vector<float> speeds;
    float facing;  // horizontal scale at the end
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkTest : public PlayerEngine, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, SpeedGrowsByOneIncrementPerStepThenHoldsTheTopSpeed) {
    const WalkCase& c = GetParam();
    if (c.inAir) {
        figure()->setPosition({0, 3, 0});
        // Two steps of falling give a vertical speed the assertion can tell from standing, so the
        // air increments are really what is measured.
        step();
        step();
        ASSERT_GT(std::abs(body().velocity.y), 0.1f);
    } else {
        land();
    }
    play();
    // With -1 the held right button must give negative speeds and a figure facing left, as the
    // ReversedControls row expects.
    player().playerDir = c.playerDir;
    (c.right ? Right::isDown : Left::isDown) = true;
    std::vector<float> got;
    for (std::size_t i = 0; i < c.speeds.size(); ++i) {
        step();
        got.push_back(body().velocity.x);
    }
    ASSERT_EQ(got.size(), c.speeds.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.speeds[i], 1e-4f) << "step " << i + 1;
    EXPECT_FLOAT_EQ(figure()->localScale.x, c.facing);
    EXPECT_FLOAT_EQ(figure()->localScale.y, 1);
    EXPECT_EQ(player().ani()->state, c.inAir ? "init" : "walk") << "the walk pose only on the ground";
}

// The ground increment is 0.5, so 3.5 is reached on step 7 and an eighth step must not pass it. In
// the air it is 0.3: eleven steps give 3.3, and the twelfth is cut to 3.5 instead of 3.6.
INSTANTIATE_TEST_SUITE_P(
    Player, WalkTest,
    ::testing::Values(
        WalkCase{"GroundRight", false, 1, true, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 3.5f}, 1},
        WalkCase{"GroundLeft", false, 1, false, {-0.5f, -1, -1.5f, -2, -2.5f, -3, -3.5f}, -1},
        WalkCase{"ReversedControls", false, -1, true, {-0.5f, -1, -1.5f, -2, -2.5f, -3, -3.5f}, -1},
        WalkCase{"Air", true, 1, true, {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.1f, 2.4f, 2.7f, 3.0f, 3.3f, 3.5f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ReversingAtFullSpeedGivesFullSpeedTheOtherWayAtOnce) {
    land();
    play();
    Right::isDown = true;
    // Top speed is reached on the seventh step and held on the eighth. A plain increment the other
    // way would then give 3.0, while the test wants -3.5 after one step.
    for (int i = 0; i < 8; ++i) step();
    ASSERT_NEAR(body().velocity.x, 3.5f, 1e-5f);
    Right::isDown = false;
    Left::isDown = true;
    step();
    EXPECT_NEAR(body().velocity.x, -3.5f, 1e-5f);
    EXPECT_FLOAT_EQ(figure()->localScale.x, -1);
}

TEST_F(PlayerTest, LeftAndRightTogetherCancelAndEndFacingRight) {
    land();
    play();
    Left::isDown = Right::isDown = true;
    // Repeated so that a small remainder left by the two opposite changes would add up and show.
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_NEAR(body().velocity.x, 0, 1e-5f) << "left first, then right undoes it";
        EXPECT_FLOAT_EQ(figure()->localScale.x, 1);
    }
    EXPECT_EQ(player().ani()->state, "init") << "standing still shows the standing pose";
}

// play() is left out on purpose: with both buttons held the figure must stay put, and the jump
// press must not be used up.
TEST_F(PlayerTest, NothingMovesUnlessPlaying) {
    land();
    Right::isDown = Up::isDown = true;
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FLOAT_EQ(body().velocity.x, 0);
    EXPECT_LT(std::abs(body().velocity.y), 0.01f);
    EXPECT_TRUE(Up::isDown) << "the held flag waits for play";
}

TEST_F(PlayerTest, JumpFromTheGround) {
    land();
    play();
    // A sideways speed and a set anyCanJump are given beforehand, to show that a jump leaves the
    // first alone and clears the second even when the ground alone would have allowed it.
    body().velocity.x = 2;
    player().anyCanJump = true;
    Up::isDown = true;
    step();
    EXPECT_FALSE(Up::isDown) << "a held button gives one jump";
    EXPECT_NEAR(body().velocity.y, 13.5f - kGravity * GameClock::kPhysicsStep, 1e-3f)
        << "13.5 up, then one step of gravity at scale 4";
    EXPECT_FLOAT_EQ(body().velocity.x, 2) << "the horizontal speed is kept";
    EXPECT_TRUE(player().isJumping);
    EXPECT_FALSE(player().anyCanJump) << "every jump clears it";
    EXPECT_EQ(player().ani()->state, "jump");
    EXPECT_EQ(eng().mixer().clipOn(2), "jump");
}

TEST_F(PlayerTest, JumpInTheAirNeedsAnyCanJump) {
    struct Case {
        bool anyCanJump;
        bool jumps;
    } cases[] = {{false, false}, {true, true}};
    // The refused row comes first, so channel 2 is checked for silence before a jump sound has
    // been played in this test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anyCanJump);
        figure()->setPosition({0, 3, 0});
        body().velocity = {};
        // Falling for two steps makes the speed negative, so a positive speed after the press can
        // only come from a jump.
        step();
        step();
        play();
        const float before = body().velocity.y;
        player().anyCanJump = c.anyCanJump;
        // Cleared by hand, so that the flag read after the step tells of this press alone.
        player().isJumping = false;
        Up::isDown = true;
        step();
        EXPECT_FALSE(Up::isDown);
        EXPECT_EQ(body().velocity.y > 0, c.jumps) << "from " << before;
        EXPECT_EQ(player().isJumping, c.jumps);
        EXPECT_FALSE(player().anyCanJump);
        EXPECT_EQ(eng().mixer().clipOn(2) == "jump", c.jumps) << "a refused jump makes no sound";
    }
}

TEST_F(PlayerTest, OneFootOverTheEdgeStillJumps) {
    land();
    play();
    // Only the right foot probe stays above the floor's left end.
    Node* floor = level("floor");
    // The floor is 40 wide, so its left end lies 20 from its centre.
    const float floorLeft = floor->position().x - 20.0f;
    // The figure's centre goes 0.1 beyond the edge at the height it landed on, with its speed
    // cleared so that only the jump can lift it.
    figure()->setPosition({floorLeft - 0.1f, figure()->position().y, 0});
    body().velocity = {};
    Up::isDown = true;
    step();
    EXPECT_GT(body().velocity.y, 10);
}

TEST_F(PlayerTest, LandingOnGroundEndsTheJump) {
    land();
    play();
    Up::isDown = true;
    step();
    ASSERT_TRUE(player().isJumping);
    // At gravity scale 4 the pull is 4 x 9.81 = 39.24, so a jump at 13.5 comes back down after
    // about 2 x 13.5 / 39.24 = 0.69 s. At 0.3 s he is still up; after the further 0.7 s he has
    // landed.
    run(0.3f);
    EXPECT_TRUE(player().isJumping) << "still in the air";
    run(0.7f);
    EXPECT_FALSE(player().isJumping) << "the floor is on layer 8";
}

TEST_F(PlayerTest, OnlyLayerEightEndsTheJump) {
    land();
    play();
    // He already stands on the floor, which is on layer 8, so the flag surviving the crate step
    // shows that a lasting contact does not clear it; the plank brings a new one.
    player().isJumping = true;
    touching("crate", "Untagged", false, 0);
    step();
    EXPECT_TRUE(player().isJumping);
    touching("plank", "Untagged", false, 8);
    step();
    EXPECT_FALSE(player().isJumping);
}

// The boat's local height decides: at -60 it ends 0.1 higher in world units, at 0 it stays where
// it was.
TEST_F(PlayerTest, JumpInABoatBobsItOnlyWhenItSitsLow) {
    struct Case {
        float localY;
        float rise;
    } cases[] = {{-60, 0.1f}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localY);
        land();
        play();
        Node* ship = level("ship");
        ship->localPosition.y = c.localY;
        player().ship_0 = NodeRef(ship);
        const float before = ship->position().y;
        Up::isDown = true;
        step();
        // Time for the bob to finish before the height is compared.
        run(0.4f);
        EXPECT_NEAR(ship->position().y - before, c.rise, 1e-4f);
    }
}

TEST_F(PlayerTest, LotusFlightTakesTheJumpButton) {
    land();
    play();
    player().lotus = true;
    Node* western = level("western");
    Up::isDown = true;
    step();
    EXPECT_FALSE(player().isJumping) << "no jump on the lotus";
    EXPECT_FLOAT_EQ(body().gravityScale, 0.4f);
    EXPECT_NEAR(body().velocity.x, 1, 1e-5f);
    // Upward speed is set to 3 and then loses one step of gravity at the new scale 0.4, so the
    // scale must change before the body is moved.
    EXPECT_NEAR(body().velocity.y, 3 - 9.81f * 0.4f * GameClock::kPhysicsStep, 1e-3f);
    EXPECT_NEAR(western->position().x, eng().camera()->position().x, 1e-4f) << "brought to the camera";
    run(0.3f);
    EXPECT_NEAR(western->get<Image>()->color.a, 0.6f, 1e-4f);
}

TEST_F(PlayerTest, GetLevelObjFindsExactPathsOnly) {
    EXPECT_EQ(player().getLevelObj("level1_1/fly"), level("level1_1/fly"));
    // Renaming stands in for a spent object; the lookup must then return null and log the path it
    // missed.
    level("level1_1/fly")->setName("fly_");
    EXPECT_EQ(player().getLevelObj("level1_1/fly"), nullptr) << "the spent form is not taken";
    EXPECT_TRUE(saw("getlevelObj=null:level1_1/fly"));
}

TEST_F(PlayerTest, SpringSquashesThenSpringsBack) {
    Node* ship = level("ship");
    player().spring(ship);
    // By 0.5 s the height is squashed to 0.2; at 1.5 s it is on its way back, and by 2.6 s it is 1
    // again, with the width untouched.
    run(0.5f);
    EXPECT_NEAR(ship->localScale.y, 0.2f, 1e-4f);
    run(1.0f);
    EXPECT_NE(ship->localScale.y, 0.2f);
    run(1.1f);
    EXPECT_NEAR(ship->localScale.y, 1, 1e-4f);
    EXPECT_FLOAT_EQ(ship->localScale.x, 1);
}

TEST_F(PlayerTest, DieAndToEndGoThroughTheGame) {
    land();
    play();
    player().die("fall", true);
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_EQ(Tool::getRecord("fall", 0), 1) << "the die tag is recorded";
    // State and tag change at once, but the death count waits: still 0 at 0.4 s, 1 at 0.6 s.
    // toEnd() below adds its death without waiting.
    run(0.4f);
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 0) << "the death comes after 0.5 s";
    run(0.2f);
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 1);
    player().toEnd();
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 2);
    EXPECT_TRUE(cav("end")->activeSelf());
}

// Deaths by contact: the state ends at once, the life after the contact's delay.
struct DeathCase {
    const char* name;
    const char* objName;
    const char* tag;
    bool trigger;
    // Seconds from the contact until dieNo is raised.
    float delay;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class ContactDeathTest : public PlayerEngine, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ContactDeathTest, KillsAfterItsDelay) {
    const DeathCase& c = GetParam();
    land();
    play();
    touching(c.objName, c.tag, c.trigger);
    step();
    EXPECT_EQ(Game::state, Game::States::end);
    // Brackets the delay by 0.05 s on both sides: for 0.2 s the count must be 0 at 0.15 s and 1 at
    // 0.25 s.
    run(c.delay - 0.05f);
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 0);
    run(0.1f);
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 1);
}

// The second row has both the endLine name and the die tag. Its 0.5 s shows that the name is
// looked at first, since the tag alone would kill after 0.2 s.
INSTANTIATE_TEST_SUITE_P(Player, ContactDeathTest,
                         ::testing::Values(DeathCase{"EndLine", "endLine", "Untagged", true, 0.5f},
                                           DeathCase{"EndLineBeatsItsTag", "endLine", "die", true, 0.5f},
                                           DeathCase{"DieTrigger", "spikes", "die", true, 0.2f},
                                           DeathCase{"DieBody", "saw", "die", false, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, DieBodyNamesItself) {
    land();
    play();
    touching("saw", "die", false);
    step();
    EXPECT_TRUE(saw("die obj=saw"));
}

TEST_F(PlayerTest, WinBodyShowsTheWin) {
    land();
    play();
    touching("goal", "win", false);
    step();
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_TRUE(cav("win")->activeSelf());
    // Longer than both contact delays, 0.2 s and 0.5 s, so a late death would have been counted by
    // now.
    run(1.0f);
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 0) << "a win is no death";
}

TEST_F(PlayerTest, TopBodyShowsItsHiddenImage) {
    land();
    play();
    Node* top = touching("lid", "top", false);
    auto* img = top->add<Image>();
    // Switched off before the step, so that only the contact can have enabled it.
    img->enabled = false;
    step();
    EXPECT_TRUE(img->enabled);
    EXPECT_EQ(Game::state, Game::States::playing);
}

TEST_F(PlayerTest, SpeechTriggerFiresOnce) {
    land();
    play();
    Node* box = touching("say1", "lau", true);
    step();
    // A disabled collider can start no further contact, which is what keeps the speech from firing
    // again.
    EXPECT_FALSE(box->get<BoxCollider>()->enabled);
    EXPECT_EQ(Game::state, Game::States::playing);
}

TEST_F(PlayerTest, LevelTriggerNeedsAWholeNumberName) {
    struct Case {
        const char* name;
        bool consumed;
    } cases[] = {{"3", true}, {"3a", false}, {"", false}};
    land();
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held through a NodeRef because a consumed trigger is destroyed during the step; the
        // reference then tests false, where a raw pointer would dangle.
        NodeRef trigger(touching(c.name, "level", true));
        step();
        EXPECT_EQ(!trigger, c.consumed);
        EXPECT_EQ(Game::state, Game::States::playing);
        // A refused trigger still touches the player, so it is removed before the next name is
        // tried.
        if (trigger) eng().scene().destroy(trigger.get());
    }
    EXPECT_TRUE(saw("err:level trigger Canvas/playing/level_par/level/3a needs a whole number as its name"));
}

TEST_F(PlayerTest, ContactsAreIgnoredUnlessPlaying) {
    land();
    Game::state = Game::States::said_lau;
    touching("spikes", "die", true);
    touching("goal", "win", false);
    step();
    // Longer than the 0.2 s delay of a die contact, so a death that was only postponed would show.
    run(0.5f);
    EXPECT_EQ(Game::state, Game::States::said_lau);
    EXPECT_FALSE(cav("win")->activeSelf());
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 0);
    EXPECT_TRUE(saw("OntriggerEnger: state!=playing,return,name=spikes"));
}

}  // namespace
