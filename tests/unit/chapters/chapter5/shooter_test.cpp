/*
 * Checks the pig's shots: where a single one starts and how fast it flies, the rhythm of repeated
 * ones, and how long one lies around. shootBian_l5() fires one shot, while shoot_l5() starts a
 * repeater that keeps firing after a delay. Shots are found as children named "bian" under the
 * level, so the counts cover what is there now, not what was ever fired.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/level_scope.h"
#include "platform/engine/engine.h"
#include "support/game_content/twins/twins_engine.h"

using namespace tv;
using tv::twinstest::TwinsEngine;

namespace {

class Chapter5ShooterTest : public TwinsEngine {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TwinsEngine::SetUp());
        land();
        play();
    }
    int shots() const {
        int n = 0;
        for (const auto& c : level("")->children()) n += c->name() == "bian";
        return n;
    }
    // The loop runs on past the first match, so the last one in child order wins; null when there
    // is no shot.
    Node* lastShot() const {
        Node* found = nullptr;
        for (const auto& c : level("")->children())
            if (c->name() == "bian") found = c.get();
        return found;
    }
    // A wrong node or name would also read as stopped, so a test should see this true before it
    // trusts a false.
    bool repeating() const { return eng().repeaters().isRepeating(levelScope::node(), "shootBian_l5"); }
};

struct AimCase {
    const char* name;
    float manX;
    float vx;
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class ShooterAimTest : public Chapter5ShooterTest, public ::testing::WithParamInterface<AimCase> {};

// The steered brother is the target, not the hidden figure.
TEST_P(ShooterAimTest, TheShotLeavesThePigAtTheRuleSpeed) {
    const AimCase& c = GetParam();
    place("man0", {c.manX, kStandY});
    Game::game->player->setPosition({30, 0, 0});
    Game::game->shootBian_l5();
    Node* shot = lastShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->position().x, 5, 1e-3f);
    EXPECT_NEAR(shot->position().y, -1, 1e-3f);
    EXPECT_NEAR(shot->localScale.x, 1.4f, 1e-4f);
    // The velocity is read after one step, when gravity may already have taken a little off the
    // 10; hence only "above 9" below.
    step();
    const Rigidbody& body = *shot->get<Rigidbody>();
    EXPECT_NEAR(body.velocity.x, c.vx, 1e-3f);
    EXPECT_GT(body.velocity.y, 9) << "thrown upwards at 10";
}

// The speeds fit a flat -14 down to x -4 and 2 more for each unit further left: -8.5 is 4.5 units
// past it, so 14 + 9 = 23.
INSTANTIATE_TEST_SUITE_P(Chapter5, ShooterAimTest,
                         ::testing::Values(AimCase{"ManAtZero", 0, -14}, AimCase{"ManRightOfThePig", 8, -14},
                                           AimCase{"ManAtTheBend", -4, -14}, AimCase{"ManFarLeft", -7, -20},
                                           AimCase{"ManAtTheWall", -8.5f, -23}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shots come at 0.5 and 1.5 s and are counted at 0.6 and 1.6. The next would be due at 2.5, before
// the last count at 2.6, and the first two still lie there, as a shot stays for about 3 s.
TEST_F(Chapter5ShooterTest, ThePigShootsEverySecondAfterItsDelayUntilPlayStops) {
    Game::game->shoot_l5(0.5f);
    run(0.4f);
    EXPECT_EQ(shots(), 0);
    run(0.2f);
    EXPECT_EQ(shots(), 1) << "the first shot at once after the delay";
    run(1.0f);
    EXPECT_EQ(shots(), 2);
    Game::state = Game::States::end;
    run(1.0f);
    EXPECT_EQ(shots(), 2) << "no shot once play has stopped";
    EXPECT_FALSE(repeating());
}

TEST_F(Chapter5ShooterTest, AQuickRestartLeavesThePigBehind) {
    Game::game->shoot_l5(0);
    run(0.1f);
    ASSERT_EQ(shots(), 1);
    ASSERT_TRUE(repeating());
    Game::game->leaveLevel();
    Node* fresh = level("")->parent()->addChild(Node::create("level"));
    Game::game->level_obj = NodeRef(fresh);
    run(1.0f);
    EXPECT_EQ(shots(), 1) << "no shot into the old level";
    for (const auto& c : fresh->children()) EXPECT_NE(c->name(), "bian") << "nor into the new one";
    EXPECT_FALSE(repeating());
}

// Also when the life ends meanwhile: the end screen cancels the timed callbacks.
TEST_F(Chapter5ShooterTest, AShotLiesOnlyAShortWhileEvenPastTheEndOfALife) {
    for (const bool lifeEnds : {false, true}) {
        SCOPED_TRACE(lifeEnds ? "life ends" : "playing on");
        Game::state = Game::States::playing;
        Game::game->shootBian_l5();
        run(0.5f);
        if (lifeEnds) Game::game->end();
        // At 0.5 + 2.4 = 2.9 s the shot must still be there, and at 3.2 s it must be gone.
        run(2.4f);
        EXPECT_EQ(shots(), 1);
        run(0.3f);
        EXPECT_EQ(shots(), 0);
    }
}

}  // namespace
