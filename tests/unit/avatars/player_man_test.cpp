#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "avatars/player_man.h"
#include "controls/buttons.h"
#include "platform/png/png_file.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// Chapter 4 on a copy of its level, in phone mode: the up and act buttons
// stretch and shorten the line. The opening words are already heard.
class LineMan : public GameFixture {
protected:
    LineMan() : GameFixture("chapter4") {}

    void beforeStart() override { Game::launchDesktop = false; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        Tool::record("lau3_4", 1);
        Game::levelNo = 4;
        Game::game->loadLevel(0);
        run(0.2f);
        ASSERT_NE(PlayerMan::own, nullptr);
        markSounds();
    }

    PlayerMan& man() { return *PlayerMan::own; }
    float manX() const { return level("man")->position().x; }
    float gravity() { return man().rig()->gravityScale; }
    // Puts him on a step of the grid and lets him settle there.
    void standAt(int step) {
        man().step = step;
        man().setX_step(step);
        run(0.6f);
    }
    // The line at a length, its boxes following, with no pause left.
    void lineAt(float length) {
        man().mid_extend({0, length - man().lineLength()});
        run(0.25f);
        markSounds();
    }
    void touch(const std::string& path) {
        Node* pad = level(path);
        ASSERT_NE(pad, nullptr) << path;
        man().onTriggerEnter(Contact{pad, {}, {}});
    }

    void markSounds() { soundsFrom_ = eng().mixer().playedSeq(); }
    int played(const std::string& clip) const {
        const auto names = eng().mixer().playedSince(soundsFrom_);
        return static_cast<int>(std::count(names.begin(), names.end(), clip));
    }

private:
    std::uint64_t soundsFrom_ = 0;
};

constexpr float kStep = 1.13f;

}  // namespace

// ---- steps ----

TEST_F(LineMan, AHeldButtonStepsOncePerHalfSecondOnTheGrid) {
    Right::isDown = true;
    step();
    EXPECT_NEAR(manX(), kStep, 1e-3);
    EXPECT_EQ(played("de"), 1);
    run(0.4f);
    EXPECT_NEAR(manX(), kStep, 1e-3) << "the pause after a step";
    run(0.2f);
    EXPECT_NEAR(manX(), 2 * kStep, 1e-3);
    Right::isDown = false;
    EXPECT_EQ(man().step, 2);
}

TEST_F(LineMan, LeftAndRightTogetherStepLeftAndTheRightWaits) {
    standAt(1);
    Left::isDown = Right::isDown = true;
    step();
    EXPECT_NEAR(manX(), 0, 1e-3);
    EXPECT_FALSE(man().walk_b);
    Left::isDown = Right::isDown = false;
}

// The low ceiling from x 3.6: tall, his head runs into it a step ahead.
TEST_F(LineMan, AWallAheadRefusesTheStepWithErrAndStillPauses) {
    standAt(2);
    markSounds();
    man().walk(1);
    EXPECT_EQ(man().step, 2);
    EXPECT_NEAR(manX(), 2 * kStep, 1e-3);
    EXPECT_EQ(played("err"), 1);
    EXPECT_FALSE(man().walk_b);
    run(0.55f);
    EXPECT_TRUE(man().walk_b);
    lineAt(0.3f);
    man().walk(1);
    EXPECT_EQ(man().step, 3) << "short enough, he goes under";
}

// The end wall stands at step 43.
TEST_F(LineMan, PastStep38ABlockedStepIsSilentAndCanBeTriedAgainAtOnce) {
    standAt(42);
    markSounds();
    man().walk(1);
    EXPECT_EQ(man().step, 42);
    EXPECT_EQ(played("err"), 0);
    EXPECT_TRUE(man().walk_b);
}

TEST_F(LineMan, ReachingStep17WritesTheCheckpointEvenOverALaterOne) {
    Tool::recordWithLevel("step_4", 39, -2);
    standAt(16);
    man().walk(1);
    EXPECT_EQ(Tool::getRecord("step_4", 0), 17);
}

// ---- stretches ----

TEST_F(LineMan, TheLineStaysBetweenZeroAndFourAfterRoundingToOneDecimal) {
    struct Case {
        float from;
        int type;
        float expected;
    };
    // Far from walls: on the open floor after the first slab.
    standAt(7);
    for (const Case c : {Case{4.0f, 1, 4.0f}, Case{0.0f, -1, 0.0f}, Case{3.9f, 1, 4.0f}, Case{0.1f, -1, 0.0f},
                         Case{3.9000001f, 1, 4.0000001f}, Case{0.0999999f, -1, -0.0000001f}}) {
        lineAt(c.from);
        man().line_up(c.type);
        EXPECT_NEAR(man().lineLength(), c.expected, 1e-4) << "from " << c.from << " by " << c.type;
    }
}

TEST_F(LineMan, AStretchPausesAndMovesTheTopBoxWithTheLine) {
    standAt(7);
    lineAt(1.0f);
    const float top = man().lineUp_box()->offset.y;
    man().line_up(1);
    man().line_up(1);
    EXPECT_NEAR(man().lineLength(), 1.1f, 1e-4) << "the second waits 0.2 s";
    EXPECT_NEAR(man().lineUp_box()->offset.y, top + 0.1f, 1e-4);
    EXPECT_NEAR(man().lineMid_box()->size.y, 1.2f, 1e-4);
    EXPECT_EQ(played("de"), 1);
    run(0.25f);
    man().line_up(1);
    EXPECT_NEAR(man().lineLength(), 1.2f, 1e-4);
}

// Under the low ceiling (bottom at y 0) with a short line: his head is just
// under it. Growing again into it is refused; after a shortening one growth is
// tried.
TEST_F(LineMan, WithoutRoomAboveOnlyAChangeOfDirectionStretches) {
    lineAt(0.3f);
    standAt(4);
    man().pre_type = 1;
    man().line_up(1);
    EXPECT_NEAR(man().lineLength(), 0.3f, 1e-4) << "the head is against the ceiling";
    man().line_up(-1);
    run(0.25f);
    man().line_up(1);
    EXPECT_NEAR(man().lineLength(), 0.3f, 1e-4) << "down and up again once";
    run(0.25f);
    man().line_up(1);
    EXPECT_NEAR(man().lineLength(), 0.3f, 1e-4);
}

// Falling upwards his head is the end that rests; the probe that counts is under
// his body, so the ceiling over his head does not stop the line.
TEST_F(LineMan, UpsideDownTheBlockingProbeIsUnderTheBody) {
    standAt(13);
    man().rig()->gravityScale = -2.5f;
    run(1.5f);
    man().pre_type = 1;
    man().line_up(1);
    EXPECT_NEAR(man().lineLength(), 1.1f, 1e-4) << "the head against the ceiling does not count";
    // The same place the right way up: the probe over his head finds the ceiling.
    man().rig()->gravityScale = 0.001f;
    man().up_b = true;
    man().line_up(1);
    EXPECT_NEAR(man().lineLength(), 1.1f, 1e-4) << "the ceiling over his head now stops it";
}

// A tile that shoves him in a physics step moves the line alone; the head and
// the body must be back on it before that frame is drawn (a death picture is
// taken from it).
TEST_F(LineMan, AShoveOfTheLineCarriesHeadAndBodyBeforeTheFrameIsDrawn) {
    standAt(7);
    Node* line = level("man/line");
    const Vec3 at = line->position();
    line->setPosition({at.x - 0.5f, at.y, at.z});
    eng().frame(0.001f);  // a frame too short for a physics step
    EXPECT_NEAR(level("man/head")->position().x, at.x - 0.5f, 1e-3);
    EXPECT_NEAR(level("man/body")->position().x, at.x - 0.5f, 1e-3);
}

// ---- the pads ----

// The pads carry the spent mark for a second, so they are held by pointer.
TEST_F(LineMan, ThePadsSetGravityAndShowTheWayBack) {
    Node* p2 = level("p2");
    Node* p3 = level("p3");
    Node* p6 = level("p6");
    EXPECT_FLOAT_EQ(gravity(), 1);
    p2->setActive(true);
    touch("p2");
    EXPECT_FLOAT_EQ(gravity(), -2.5f);
    EXPECT_FALSE(p2->activeSelf());
    EXPECT_TRUE(p3->activeSelf());
    EXPECT_TRUE(p3->child(0)->activeSelf());
    touch("p3");
    EXPECT_FLOAT_EQ(gravity(), 0.5f);
    EXPECT_TRUE(p2->activeSelf());
    EXPECT_TRUE(p2->child(0)->activeSelf());
    EXPECT_FALSE(p3->activeSelf());
    touch("p6");
    EXPECT_FLOAT_EQ(gravity(), 5);
    EXPECT_NE(level("p6_"), nullptr) << "spent for good";
    run(1.1f);
    EXPECT_EQ(level("p6_"), p6) << "still spent";
}

TEST_F(LineMan, TheSwitchShowsTheWayThenHidesItAndDropsTheGreenTile) {
    Node* sw = level("switch");
    Node* mtile1 = level("tiles/moveTile/mtile1");
    const float parked = mtile1->position().y;
    touch("switch");
    EXPECT_TRUE(level("p2")->activeSelf());
    EXPECT_FLOAT_EQ(sw->localScale.x, -1);
    EXPECT_EQ(sw->name(), "switch_") << "a second touch within 1 s is nothing";
    run(1.1f);
    touch("switch");
    EXPECT_FALSE(level("p2")->activeSelf());
    EXPECT_FLOAT_EQ(sw->localScale.x, 1);
    EXPECT_NEAR(mtile1->position().y, 1.45f, 1e-4);
    EXPECT_NE(parked, 1.45f);
    run(1.1f);
    Tool::setY(mtile1, 3);
    touch("switch");
    run(1.1f);
    touch("switch");
    EXPECT_NEAR(mtile1->position().y, 3, 1e-4) << "a red tile drops only once";
    EXPECT_EQ(played("bling"), 4);
}

// Passing the switch twice drops the green tile into the way over the pit. It
// is a trap, not a wall: were it on the ground layer the probes would refuse
// every step into it and leave him hanging there with no way on and no death.
TEST_F(LineMan, TheTileTheSwitchDroppedKillsInsteadOfBlocking) {
    touch("switch");
    run(1.1f);
    touch("switch");
    ASSERT_NEAR(level("tiles/moveTile/mtile1")->position().y, 1.45f, 1e-4);
    man().rig()->gravityScale = -2.5f;
    standAt(12);
    run(1);
    EXPECT_TRUE(man().haveSpace(1));
    man().walk(1);
    EXPECT_EQ(man().step, 13);
    run(0.5f);
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_EQ(Tool::getRecord("die_mtile", 0), 1);
}

TEST_F(LineMan, ATileSetSlidingLeavesTheViewOnTheLeftAndIsGone) {
    lineAt(0);  // so that it passes over him
    Node* tile = level("tiles/moveTile/mtile0");
    const float x0 = tile->position().x;
    touch("tiles/moveTile/mtile0/p1");
    EXPECT_NEAR(tile->position().x, x0 - 0.45f, 1e-4) << "the first move is at once";
    run(1.01f);
    EXPECT_NEAR(tile->position().x, x0 - 0.9f, 1e-4);
    EXPECT_EQ(level("tiles/moveTile/mtile0/p1"), nullptr);
    EXPECT_GT(played("move"), 1);
    const auto viewLeft = [&] { return eng().view().camera.x - eng().view().halfWidth(); };
    float last = x0;
    for (int s = 0; s < 90 && level("tiles/moveTile/mtile0"); ++s) {
        last = tile->position().x;
        run(1);
    }
    EXPECT_EQ(level("tiles/moveTile/mtile0"), nullptr);
    EXPECT_LT(last - 0.45f, viewLeft()) << "gone once past the view's left edge";
    EXPECT_GT(last, viewLeft()) << "and not before";
    EXPECT_EQ(Game::state, Game::States::playing);
}

TEST_F(LineMan, ASlidingTileStopsWhenTheGameStopsPlaying) {
    Node* tile = level("tiles/moveTile/mtile2");
    touch("tiles/moveTile/mtile2/p1");
    Game::state = Game::States::end;
    const float x = tile->position().x;
    run(3);
    EXPECT_FLOAT_EQ(tile->position().x, x);
}

TEST_F(LineMan, TheScissorsTakeTheLineAndGiveHimACryingHead) {
    lineAt(0.5f);
    touch("p4");
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_FALSE(Game::game->act_bt.get()->activeSelf());
    run(1.05f);
    EXPECT_EQ(Tool::getRecord("step_4", 0), 39);
    run(3 + 5 * 0.2f + 0.1f);
    EXPECT_NEAR(man().lineLength(), 0, 1e-4);
    Image* head = level("man/head")->get<Image>();
    EXPECT_EQ(head->sprite, "man_head");
    EXPECT_NEAR(head->size.x, 0.71f, 1e-4);
    EXPECT_NEAR(head->size.y, 0.79f, 1e-4);
    EXPECT_EQ(played("big_cry"), 1);
    run(10);
    EXPECT_FALSE(InputManager::isLock);
    EXPECT_EQ(Game::game->act_bt.get()->name(), "down");
}

// ---- deaths ----

TEST_F(LineMan, AMovingTileKillsWithItsOwnTagAndADieBodyPlainly) {
    Node* spikes = level("tiles/7");
    man().onCollisionEnter(Contact{spikes, {}, {}});
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_FALSE(Tool::hasRecord("die_mtile"));
    Game::state = Game::States::playing;
    man().onCollisionEnter(Contact{level("tiles/moveTile/mtile0"), {}, {}});
    EXPECT_EQ(Tool::getRecord("die_mtile", 0), 1);
}

// The figure is hidden in this chapter: the picture must show the line man's
// head (magenta in this level), which the camera follows.
TEST_F(LineMan, TheDeathPictureShowsTheLineMansHead) {
    Game::game->playerDie(0.5f, "die_mtile", false);
    run(0.3f);
    const auto picture = readPng(eng().dataDir() / "die_mtile.png");
    ASSERT_TRUE(picture.has_value());
    const std::uint8_t* centre = picture->at(picture->width / 2, picture->height / 2);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 255);
}
