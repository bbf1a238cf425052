/*
 * Checks what chapter 5's things do to a brother on contact, by calling the contact functions
 * directly with a brother and a freshly made node instead of steering him into it. The effects are
 * then read back from the saved records, the game state, the node and the brothers' bodies. Rolls
 * and pushes take time, so run() or step() comes between such a contact and its checks.
 */
#include <string>

#include "chapters/chapter5/parts.h"
#include "support/game_content/twins/twins_engine.h"

using namespace tv;
using tv::twinstest::TwinsEngine;

namespace {

class Chapter5ContactsTest : public TwinsEngine {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TwinsEngine::SetUp());
        land();
        play();
    }
    // The position does not have to meet a brother, since the tests hand the node to the contact
    // function themselves.
    Node* made(const std::string& name, Vec2 at) {
        Node* n = level("")->addChild(Node::create(name));
        n->setPosition({at, 0});
        return n;
    }
};

TEST_F(Chapter5ContactsTest, TheSlingCollectsItsPictureOnlyTheFirstTime) {
    Node* p2 = made("p2", {0, -1.6f});
    chapter5ManTrigger(man4("man0"), *p2);
    EXPECT_EQ(Tool::getRecord("sling_hit", 0), 1);
    EXPECT_EQ(Tool::getRecord("die_sling", 0), 1);
    EXPECT_EQ(Tool::getRecordString("level5", ""), "sling_hit,die_sling");
    EXPECT_EQ(Game::state, Game::States::end);
    run(1.5f);
    // Only this record is taken out while sling_hit stays, so a second grant would show as
    // die_sling coming back.
    Tool::removedRecord("die_sling");
    play();
    chapter5ManTrigger(man4("man0"), *p2);
    EXPECT_EQ(Game::state, Game::States::end) << "the sling still kills";
    EXPECT_FALSE(Tool::hasRecord("die_sling")) << "but collects nothing more";
}

TEST_F(Chapter5ContactsTest, TheBallRollsTwoStepsTowardsTheGoalAndWaitsForTheOtherBrother) {
    Node* ball = made("switch1", {11, kStandY});
    chapter5ManTrigger(man4("man0"), *ball);
    EXPECT_EQ(ball->name(), "switch1_") << "spent while it rolls";
    run(0.3f);
    EXPECT_NEAR(ball->position().x, 13, 1e-4f);
    EXPECT_FALSE(InputManager::isLock) << "man1 at x -3 is too far: nothing more";
    run(1);
    EXPECT_EQ(ball->name(), "switch1") << "touchable again after a second";

    // The second roll goes from 13 to 15, so this puts man1 exactly where the ball stops.
    place("man1", {15, kStandY});
    step();
    chapter5ManTrigger(man4("man0"), *ball);
    run(0.3f);
    EXPECT_NEAR(ball->position().x, 15, 1e-4f);
    EXPECT_TRUE(InputManager::isLock) << "at the other brother's feet the ending starts";
}

TEST_F(Chapter5ContactsTest, TheBreezeOnlyPushesTheYoungerBrother) {
    Node* p3 = made("p3", {0, kStandY});
    chapter5ManTrigger(man4("man0"), *p3);
    EXPECT_TRUE(p3->destroyed());
    step();
    EXPECT_NEAR(body("man0").velocity.x, 0, 1e-4f);

    // The first node was used up without a push, so man1 needs one of his own.
    Node* p3b = made("p3", {-3, kStandY});
    chapter5ManTrigger(man4("man1"), *p3b);
    step();
    EXPECT_LT(body("man1").velocity.x, -1) << "no speech to wait for: pushed at once";
    EXPECT_TRUE(saw("add force"));
}

TEST_F(Chapter5ContactsTest, TheSwitchShowsTheTilesAndRecordsTheSecondAnswer) {
    Node* sw = made("switch", {-3, kStandY});
    // Starts at 5 so that the reset to 0 shows; the default of -1 below tells a stored 0 from a
    // missing record.
    Tool::record("start_type", 5);
    chapter5ManTrigger(man4("man1"), *sw);
    EXPECT_EQ(Tool::getRecord("choose_4", 0), 1);
    EXPECT_EQ(Tool::getRecord("switch_5", 0), 1);
    EXPECT_EQ(Tool::getRecord("start_type", -1), 0);
    EXPECT_TRUE(man4("man1").isAct()) << "the brother who found it takes over";
    EXPECT_TRUE(sw->destroyed());
}

TEST_F(Chapter5ContactsTest, TheRedCrossKillsWhoeverTouchesIt) {
    Node* x = made("x", {0, kStandY});
    chapter5ManCollision(man4("man1"), *x);
    EXPECT_EQ(Tool::getRecord("die_x", 0), 1);
    EXPECT_EQ(man4("man1").ani()->state, "die");
}

}  // namespace
