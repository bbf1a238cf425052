/*
 * Checks how the player learns that progress cannot be written: the "info" banner comes down once,
 * about a second after start, and later writes do not bring it back. One fixture blocks the store
 * before the engine starts, the other leaves it working as a control.
 */
#include <filesystem>

#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// A folder where SQLite wants its shared-memory file: the store opens, but no
// write can reach the disk.
class NotSavingTest : public GameFixture {
protected:
    NotSavingTest() : GameFixture("speech") {}
    // The folder has to exist before the store opens, so it is made in this hook and not in the
    // test body.
    void beforeStart() override { std::filesystem::create_directories(dataFolder() / "store.db-shm"); }
};

class SavingTest : public GameFixture {
protected:
    SavingTest() : GameFixture("speech") {}
};

TEST_F(NotSavingTest, ThePlayerIsToldOnceAtStartUp) {
    EXPECT_FALSE(eng().store().saving());
    Node* info = cav("info");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->activeSelf()) << "not while the window is still opening";
    run(1);
    EXPECT_TRUE(info->activeSelf()) << "the banner comes down after the first second";
    EXPECT_EQ(info->findChild("text")->get<Text>()->text, "no_saving");

    run(10);
    EXPECT_FALSE(info->activeSelf()) << "and goes up again";
    eng().store().setInt("levelNo", 3);
    // The fallback of -1 differs from the stored 3, so a lost value could not pass for a kept one.
    EXPECT_EQ(eng().store().getInt("levelNo", -1), 3) << "play goes on from memory";
    run(1);
    EXPECT_FALSE(info->activeSelf()) << "told once";
}

TEST_F(SavingTest, AHealthyStoreShowsNoBanner) {
    EXPECT_TRUE(eng().store().saving());
    run(1);
    EXPECT_FALSE(cav("info")->activeSelf());
}

}  // namespace
