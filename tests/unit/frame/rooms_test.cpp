/*
 * Drives Game::addLevel, addLevel6, clearLevel and loadLevel on a loaded chapter. SetUp loads
 * chapter 1, and its node, level_obj, becomes the parent of each room that addLevel builds. A room
 * with its own entry point moves the figure and the camera, while a room without one, or a number
 * without a template, leaves the figure where it stood. The tests read the outcome from node
 * positions, the child count of level_obj, the cam_follow flag and the log.
 */
#include <gtest/gtest.h>

#include "frame/game.h"
#include "frame/tool.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

// The numbered rooms: built from their templates under the chapter, entered at
// their point "in" with the camera held on their point "cam".
class RoomsTest : public GameFixture {
protected:
    RoomsTest() : GameFixture("game") {}
    void SetUp() override {
        GameFixture::SetUp();
        Game::levelNo = 1;
        // The chapter must be loaded before a test adds a room, because the tests expect rooms to
        // hang under level_obj.
        Game::game->loadLevel(0);
    }
    Node* player() const { return Game::game->player.get(); }
};

TEST_F(RoomsTest, ARoomWithAWayInTakesTheFigureAndHoldsTheCamera) {
    Node* room = Game::game->addLevel(7);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name(), "level_7");
    EXPECT_EQ(room->parent(), Game::game->level_obj.get()) << "the room goes with the chapter";
    EXPECT_NEAR(player()->position().x, 197, 1e-3);
    EXPECT_NEAR(player()->position().y, -1, 1e-3);
    Node* cam = Tool::camera();
    EXPECT_NEAR(cam->position().x, 200, 1e-3);
    EXPECT_NEAR(cam->position().y, 0.5f, 1e-3);
    EXPECT_NEAR(cam->position().z, -10, 1e-3);
    EXPECT_NEAR(cav("playing/bts")->position().x, 200, 1e-3) << "the buttons come along with the camera";
    // A full second of frames gives camera following the chance to pull the view away from x 200,
    // which would show that the hold had failed.
    run(1);
    EXPECT_NEAR(cam->position().x, 200, 1e-3) << "the camera stays on the room while the figure walks";
    EXPECT_NEAR(player()->position().x, 197, 0.05f) << "the figure stands on the room's floor";

    EXPECT_EQ(Game::game->addLevel(7), room) << "a room is built once";
    // The chapter brings two children of its own and the room is the third, so a second build of
    // room 7 would make four.
    EXPECT_EQ(Game::game->level_obj->childCount(), 3u);
}

TEST_F(RoomsTest, ARoomWithoutAWayInIsBuiltWhereItLies) {
    const Vec3 before = player()->position();
    Node* room = Game::game->addLevel(8);
    ASSERT_NE(room, nullptr);
    EXPECT_NEAR(room->find("shelf")->position().x, 3, 1e-3);
    EXPECT_NEAR(player()->position().x, before.x, 1e-4);
    EXPECT_TRUE(Game::game->cam_follow);
}

TEST_F(RoomsTest, ANumberWithoutATemplateBuildsNothing) {
    const Vec3 before = player()->position();
    EXPECT_EQ(Game::game->addLevel(12), nullptr);
    EXPECT_TRUE(saw("no room level_12"));
    EXPECT_NEAR(player()->position().x, before.x, 1e-4);
    // Two is the count before any room is added: a failed build leaves no empty node behind.
    EXPECT_EQ(Game::game->level_obj->childCount(), 2u);
}

TEST_F(RoomsTest, TheNextLoadOrClearLevelTakesTheRoomsAway) {
    Game::game->addLevel(7);
    Game::game->addLevel(8);
    Game::game->clearLevel();
    run(0.1f);
    EXPECT_EQ(eng().scene().findActive("level_7"), nullptr);
    EXPECT_EQ(eng().scene().findActive("level_8"), nullptr);

    Game::game->addLevel(7);
    Game::game->loadLevel(0);
    // No frame runs between loadLevel and this lookup, so the old room must be out of reach as
    // soon as the call returns.
    EXPECT_EQ(eng().scene().findActive("level_7"), nullptr);
    EXPECT_TRUE(Game::game->cam_follow) << "a fresh chapter follows the figure again";
}

TEST_F(RoomsTest, AddLevel6TakesAwayTheRoomOfThatNumberOnly) {
    // This room is made by hand under the name level_6, with room 7 beside it to show that only
    // the matching child goes.
    Node* six = Game::game->level_obj->addChild(Node::create("level_6"));
    Node* seven = Game::game->addLevel(7);
    Game::game->addLevel6();
    EXPECT_TRUE(six->destroyed());
    EXPECT_TRUE(saw("add level_6"));
    EXPECT_FALSE(seven->destroyed());
    // Moves the log mark past the first "add level_6", so that saw() answers for the second call
    // alone.
    markLog();
    Game::game->addLevel6();
    EXPECT_FALSE(saw("add level_6")) << "nothing left to take away";
}

}  // namespace
}  // namespace tv
