/*
 * Checks that a tap on a node with a SceneCall runs the operation named in its call string, and
 * that a lock or an unknown name leads to a log line instead. The setup adds both nodes to the
 * scene: the button, and the hidden panel that openHelp shows through help_obj.
 */
#include <gtest/gtest.h>

#include "screens/scene_call.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

// Scene buttons that call the controller's operations by name.
class SceneCallTest : public GameFixture {
protected:
    SceneCallTest() : GameFixture("game") {}
    void SetUp() override {
        // Stops here when the base setup fails fatally; a plain call would carry on with the lines
        // below.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        panel = eng().canvas()->addChild(Node::create("panel"));
        panel->setActive(false);
        Game::game->help_obj = NodeRef(panel);
        button = eng().canvas()->addChild(Node::create("open"));
        button->add<SceneCall>()->call = "openHelp";
        // One frame lets the new component start before the first click.
        run(kFrame);
    }
    Node* panel = nullptr;
    Node* button = nullptr;
};

TEST_F(SceneCallTest, ATapCallsByNameUnlessInputIsLocked) {
    InputManager::lockScreen(1, true);
    eng().input().click(*button);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(saw("click lock=open"));
    // A lock of zero seconds replaces the running one and so frees the input at once.
    InputManager::lockScreen(0, true);
    eng().input().click(*button);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(InputManager::isLock) << "the short lock of every tap";
}

TEST_F(SceneCallTest, AnUnknownCallIsLogged) {
    SceneCall::run("openHelpp");
    EXPECT_TRUE(saw("err:no scene call openHelpp"));
}

}  // namespace
}  // namespace tv
