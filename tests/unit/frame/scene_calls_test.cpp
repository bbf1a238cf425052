/*
 * Calls Game::setRateSign and Player::endAn directly and checks the state they leave on nodes that
 * the tests create themselves. The nodes carry the names that the two calls work on.
 */
#include <gtest/gtest.h>

#include "avatars/player.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

// Operations no script of the game calls; the scene's controls and animations may.
class SceneCallsTest : public GameFixture {
protected:
    SceneCallsTest() : GameFixture("game") {}
};

TEST_F(SceneCallsTest, TheRateSignShowsTheStarOrTheArrow) {
    Node* end = cav("end");
    Node* rate = end->addChild(Node::create("rate"));
    Node* rate1 = end->addChild(Node::create("rate1"));
    // Both values run in turn on the same pair of nodes, so the second pass proves that the switch
    // also goes back.
    for (const bool b : {true, false}) {
        Game::game->setRateSign(b);
        EXPECT_EQ(rate->activeSelf(), b);
        EXPECT_EQ(rate1->activeSelf(), !b);
    }
}

TEST_F(SceneCallsTest, TheLinePictureComesApart) {
    Game::levelNo = 1;
    Game::game->loadLevel(0);
    Node* level = Tool::levelRoot();
    ASSERT_NE(level, nullptr);
    Node* lines = level->addChild(Node::create("lines"));
    lines->setActive(false);
    // Each piece starts tilted by 30 degrees, so an angle of 0 at the end can only come from the
    // animation.
    for (int i = 0; i < 12; ++i) lines->addChild(Node::create(std::to_string(i)))->localEuler = {0, 0, 30};
    Player::own->endAn();
    run(2.1f);
    EXPECT_TRUE(lines->activeSelf());
    EXPECT_FALSE(lines->child(7)->activeSelf());
    for (int i = 0; i < 12; ++i) {
        // Pieces 0 to 8 end at height 2 and pieces 9 to 11 at -2; piece 7 is hidden but still
        // makes the move.
        EXPECT_NEAR(lines->child(i)->position().y, i <= 8 ? 2 : -2, 0.01f) << i;
        EXPECT_NEAR(lines->child(i)->localEuler.z, 0, 0.01f) << i;
    }
}

}  // namespace
}  // namespace tv
