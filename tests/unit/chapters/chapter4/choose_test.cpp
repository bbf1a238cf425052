#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "avatars/player_man.h"
#include "controls/focus.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The question at the end of chapter 4, in the desktop window: the keys alone
// answer it. The screen is locked, as the flag leaves it.
class Choose4 : public GameFixture {
protected:
    Choose4() : GameFixture("chapter4") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        Tool::record("lau3_4", 1);
        Game::levelNo = 4;
        Game::game->loadLevel(0);
        run(0.2f);
        InputManager::lockScreen(1000, true);
        GameEvent::instance->loadChoose_4();
        run(4);  // faded in, every answer grown
    }

    Node* bt(const std::string& path) const { return level("choose_4/" + path); }
    void tapKey(const char* name) {
        eng().input().keyDown(name);
        step();
        eng().input().keyUp(name);
        step();
    }
};

}  // namespace

// One focus and one press per key: a second focus of its own would let Enter
// press two buttons at once.
TEST_F(Choose4, ArrowsMoveTheFocusAndEnterOrSpacePressesOnlyTheFocusedButton) {
    EXPECT_EQ(Focus::current(), bt("choose0/0")) << "the first answer is focused";
    tapKey("down");
    EXPECT_EQ(Focus::current(), bt("choose0/1"));
    tapKey("return");
    EXPECT_EQ(Tool::getRecord("choose_4", -1), 1);
    EXPECT_FALSE(bt("choose0")->activeSelf());
    EXPECT_TRUE(bt("choose1")->activeSelf());
    EXPECT_EQ(Focus::current(), bt("choose1/3")) << "confirm is focused";
    EXPECT_EQ(Game::state, Game::States::playing);

    tapKey("right");
    EXPECT_EQ(Focus::current(), bt("choose1/4"));
    tapKey("space");
    EXPECT_TRUE(bt("choose0")->activeSelf()) << "back";
    EXPECT_EQ(Focus::current(), bt("choose0/0"));
    EXPECT_EQ(Tool::getRecord("choose_4", -1), 1) << "back keeps the answer";

    tapKey("down");
    tapKey("down");
    tapKey("return");
    EXPECT_EQ(Tool::getRecord("choose_4", -1), 2);
    tapKey("return");
    EXPECT_TRUE(bt("cover")->activeSelf());
    EXPECT_EQ(Focus::current(), nullptr) << "the cover hides the answers and their focus ring";
    tapKey("right");
    tapKey("return");
    EXPECT_FALSE(bt("choose0")->activeSelf()) << "back is out of reach under the cover";
    run(0.6f);
    const auto log = logged();
    EXPECT_NE(std::find(log.begin(), log.end(), "to next:5"), log.end()) << "on to chapter 5";
    EXPECT_EQ(Tool::getRecord("choose_4", -1), 2);
}
