/*
 * Plays the second chapter's real level step by step and checks what its routines leave behind:
 * renamed or hidden nodes, records, positions and the game state. The base fixture loads the
 * level, and the derived ones bring it to the point where one puzzle begins or build the nodes it
 * needs. Two clocks are at work: step, steps and run move the game on, while the hold of the
 * copying block is timed by the wall clock, which a test must advance itself. Progress is mostly
 * read through node names, since a used object gets a trailing underscore and is no longer found
 * under its old name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "avatars/player.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "frame/game_event.h"
#include "frame/level_scope.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// Chapter 2 played on its real level, in phone mode (so the button flags are the
// test's own), the figure's routines driven one physics step at a time.
class Chapter2 : public GameFixture {
protected:
    Chapter2() : GameFixture("chapter2") {}

    // The positions in these tests are literal numbers that belong to the level data in the source
    // tree, so moving things in that level can fail them without any change to the code.
    std::filesystem::path contentDir() const override { return std::filesystem::path(TV_SOURCE_DIR) / "content"; }
    void beforeStart() override { Game::launchDesktop = false; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        load();
    }
    // The button flags are static and outlive the fixture. Some tests end with a button still
    // held, and a failed ASSERT leaves a test early, so the release has to happen here or the next
    // test would start walking.
    void TearDown() override {
        Left::isDown = Right::isDown = Up::isDown = false;
        GameFixture::TearDown();
    }

    // Also called inside case loops to give each row a fresh level. Nodes fetched before the call
    // belong to the old level, so look them up again afterwards.
    void load() {
        Game::levelNo = 2;
        Game::game->loadLevel(0);
        Game::game->cam_follow = false;
    }
    Node* figure() { return Game::game->player.get(); }
    Player& player() { return *Player::own; }
    Node* camera() { return eng().camera(); }
    // Clearing the velocity keeps a fall or walk from before the move from carrying the figure
    // away from the new place.
    void place(Vec2 at) {
        figure()->setPosition({at, 0});
        figure()->get<Rigidbody>()->velocity = {};
    }
    // For checks that depend on an exact number of steps, where run() takes seconds.
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // The wall clock moves only when told to in a headless run.
    void clock(double seconds) { eng().wallClock().advance(seconds); }
};

// ---- the long push at the second knife

// The figure stands on the knife against the door; `hold` says what is held each step.
class PushAtTheKnife : public Chapter2 {
public:
    using Chapter2::place;

protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Chapter2::SetUp());
        standOnTheKnife();
    }
    // The start's lock is over; the knife's own contact starts the routine.
    void standOnTheKnife() {
        run(0.6f);
        level("knifes")->setActive(true);
        place({21.76f, -8.0f});
        steps(10);
        // The new name is the sign that the contact was noticed. Without this check, a door that
        // stays shut could just mean the push never began.
        ASSERT_NE(level("knifes/knife2_"), nullptr);
    }
    bool open() { return level("g7_") != nullptr; }
};

// Both sides of the limit are pinned: still shut after 99 steps, open on the 100th.
TEST_F(PushAtTheKnife, HundredUnbrokenStepsOpenTheDoorAndLetTheGrassIn) {
    Left::isDown = true;
    steps(99);
    EXPECT_FALSE(open());
    step();
    EXPECT_TRUE(open());
    EXPECT_TRUE(level("grass")->activeSelf());
    EXPECT_TRUE(level("black")->activeSelf());
    EXPECT_TRUE(saw("start g7_2"));
}

TEST_F(PushAtTheKnife, ABreakInThePushStartsTheCountAgain) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain pointer, so the fixture is handed in as
        // an argument. The test class may not reach a protected member through a PushAtTheKnife
        // reference, which is why the fixture makes place public.
        void (*brk)(PushAtTheKnife&);
    };
    const Case cases[]{
        {"release", [](PushAtTheKnife&) { Left::isDown = false; }},
        {"wrong way", [](PushAtTheKnife&) {
             Left::isDown = false;
             Right::isDown = true;
         }},
        {"out of reach", [](PushAtTheKnife& t) { t.place({25, -8}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        standOnTheKnife();
        Left::isDown = true;
        // 60 steps before the break and 99 after it make 159, so a count that survived the break
        // would have the door open too early. Only a count begun anew opens it exactly on the
        // 100th step after the break.
        steps(60);
        c.brk(*this);
        // The break has to last one step, or the routine would never see it.
        step();
        Right::isDown = false;
        place({21.76f, -8.0f});
        Left::isDown = true;
        steps(99);
        EXPECT_FALSE(open());
        step();
        EXPECT_TRUE(open());
        // Released before the next row, whose ten settling steps on the knife would otherwise
        // already be pushing.
        Left::isDown = false;
    }
}

// With the controls turned round, pushing back is holding right.
TEST_F(PushAtTheKnife, TurnedControlsPushBackWithTheRightButton) {
    player().playerDir = -1;
    Right::isDown = true;
    steps(100);
    EXPECT_TRUE(open());
}

// ---- the block that copies the figure

class CopyingBlock : public Chapter2 {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Chapter2::SetUp());
        run(0.7f);  // the start's lock and the routine's half-second delay
    }
    Node* block() { return level("x0"); }
    Vec3 mark() { return level("x1")->position(); }
    bool accepted() { return level("x2")->activeSelf(); }
    // Puts the block on its mark without moving the figure.
    void onMark() { block()->setPosition(mark()); }
};

TEST_F(CopyingBlock, CopiesWalksJumpsAndFalls) {
    const Vec3 offset = block()->position() - figure()->position();
    Up::isDown = true;
    steps(15);
    Vec3 gap = block()->position() - figure()->position();
    EXPECT_NEAR(gap.x, offset.x, 0.02f);
    EXPECT_NEAR(gap.y, offset.y, 0.02f);
    Right::isDown = true;
    steps(40);
    Right::isDown = false;
    gap = block()->position() - figure()->position();
    EXPECT_NEAR(gap.x, offset.x, 0.02f);
    EXPECT_NEAR(gap.y, offset.y, 0.02f);
    // A fresh level puts the figure at x -2, so this proves it really walked. If both it and the
    // block had stood still, the gap checks would pass as well.
    EXPECT_GT(figure()->position().x, -1.5f);
}

TEST_F(CopyingBlock, TheHoldOnTheMarkEndsBetweenOneAndTwoWallSeconds) {
    struct Case {
        const char* what;
        double startFraction;  // where in its second the wall clock is when the block arrives
        double minuteSkip;     // seconds moved first, to sit just before a minute begins
    };
    const Case cases[]{{"at a whole second", 0.0, 0}, {"late in a second", 0.9, 0}, {"over a minute", 0.9, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        run(0.7f);
        clock(c.minuteSkip + c.startFraction);
        step();
        onMark();
        // These steps let the arrival be noticed while the wall clock stands still, so held
        // measures time from the arrival on.
        step();
        step();
        double held = 0;
        // The limit of 3 ends the loop if the block is never accepted; the check after it then
        // fails instead of the test hanging.
        while (!accepted() && held < 3) {
            clock(0.1);
            held += 0.1;
            step();
        }
        EXPECT_TRUE(accepted());
        EXPECT_GE(held, 1.0);
        // The extra 0.05 absorbs the rounding of repeated 0.1 additions: twenty tenths pass,
        // twenty-one do not.
        EXPECT_LE(held, 2.05);
        EXPECT_EQ(block(), nullptr);
        EXPECT_EQ(player().playerDir, 1);
        // The clock runs on across rows, so it is brought to a whole second for the next one. With
        // a start of 0.9 and a hold of 1.2 the sum is 2.1, and 0.9 more makes 3.0.
        clock(1 - std::fmod(c.startFraction + held, 1.0));
    }
}

TEST_F(CopyingBlock, LeavingTheMarkStartsTheWaitAgain) {
    onMark();
    step();
    clock(1.5);
    step();
    // The block copies the figure's movement, so shifting the figure by 1 pulls the block off its
    // mark.
    place({figure()->position().x + 1, figure()->position().y});
    step();
    clock(1.0);
    step();
    EXPECT_FALSE(accepted());
    onMark();
    step();
    clock(1.0);
    step();
    // The mark has now been held for 1.5 and 1.0 seconds, 2.5 together, yet only the last second
    // counts. One more completes the new wait.
    EXPECT_FALSE(accepted());
    clock(1.0);
    step();
    EXPECT_TRUE(accepted());
}

// ---- the flowers

TEST_F(Chapter2, AFlowerTurnsTheWalkRoundAndASecondTurnsItBack) {
    run(0.7f);
    place({6.6f, -1.5f});
    steps(10);
    EXPECT_EQ(player().playerDir, -1);
    EXPECT_TRUE(level("flower0_/0")->activeSelf());
    const float x = figure()->position().x;
    Right::isDown = true;
    steps(20);
    Right::isDown = false;
    // Right is held, yet the figure must go left, and by more than 0.3, so a small drift is not
    // enough.
    EXPECT_LT(figure()->position().x, x - 0.3f);
    EXPECT_LT(figure()->localScale.x, 0);
    place({9.6f, -1.5f});
    steps(10);
    EXPECT_EQ(player().playerDir, 1);
}

// ---- the set-up and its restores

TEST_F(Chapter2, SetUpRestoresFromTheFurthestCheckpointOnly) {
    struct Case {
        const char* what;
        bool lift, knife;
        Vec2 start;
        bool knifesShown, doorShown, flowersShown;
    };
    const Case cases[]{
        {"fresh", false, false, {-2, -0.5f}, false, true, true},
        {"knife", false, true, {17, -1.5f}, true, true, false},
        {"lift", true, false, {6, -6}, true, false, true},
        {"both: the lift only", true, true, {6, -6}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Records last beyond a load, so without this a row would inherit the checkpoints of the
        // row before it.
        Tool::clearLevelRms(2);
        if (c.lift) Tool::recordWithLevel("000", 1, -2);
        if (c.knife) Tool::recordWithLevel("knife", 1, -2);
        load();
        EXPECT_NEAR(figure()->position().x, c.start.x, 0.01f);
        EXPECT_NEAR(figure()->position().y, c.start.y, 0.01f);
        // activeSelf is the node's own flag and ignores its parents. In the fresh row "knifes" is
        // hidden while its child "knife" still reads as active.
        EXPECT_EQ(level("knifes")->activeSelf(), c.knifesShown);
        EXPECT_EQ(level("g7")->activeSelf(), c.doorShown);
        EXPECT_EQ(level("flower0")->activeSelf(), c.flowersShown);
        // The knife of the "knife" stretch waits hidden for its second.
        EXPECT_EQ(level("knifes/knife")->activeSelf(), !c.knife || c.lift);
        if (c.lift) {
            EXPECT_NEAR(camera()->position().y, -5.5f, 0.01f);
            EXPECT_TRUE(level("grass")->activeSelf());
            EXPECT_NEAR(level("black")->get<Image>()->color.a, 0.7f, 0.01f);
            EXPECT_FALSE(level("g5")->activeSelf());
        }
        EXPECT_EQ(player().playerDir, 1);
    }
}

// ---- the lift and the lever

TEST_F(Chapter2, ADeathOnTheLiftStopsTheLiftAndTheCamera) {
    // The record must be written before load(), which reads it to start the figure at the lift.
    Tool::recordWithLevel("000", 1, -2);
    load();
    run(2);
    Game::game->playerDie(0.5f, "", false);
    step();
    // The lift's name changes as it goes along, so either form may be current when the death
    // comes.
    Node* lift = level("000__") ? level("000__") : level("000_");
    ASSERT_NE(lift, nullptr);
    const float liftY = lift->position().y;
    const float camY = camera()->position().y;
    run(1);
    EXPECT_FLOAT_EQ(lift->position().y, liftY);
    EXPECT_FLOAT_EQ(camera()->position().y, camY);
    // A lift that had already finished its way would also stand still, so it has to be caught
    // above this height for the checks to mean anything.
    EXPECT_GT(liftY, -16);
}

TEST_F(Chapter2, TheLeverKillsOnlyAFigureComingFromTheLeft) {
    Tool::recordWithLevel("000", 1, -2);
    load();
    run(0.5f);
    Node* lever = level("level2_1/switch0");
    ASSERT_NE(lever, nullptr);
    const Vec3 at = lever->position();
    // The harmless approach from the right comes first, because the one from the left ends the
    // game.
    place({at.x + 0.6f, at.y});
    Left::isDown = true;
    steps(30);
    Left::isDown = false;
    EXPECT_EQ(Game::state, Game::States::playing);
    place({at.x - 0.8f, at.y});
    Right::isDown = true;
    steps(30);
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_TRUE(Tool::hasRecord("die_switch"));
}

// ---- the riddle of the two fields

TEST_F(Chapter2, TheRiddleOpensAfterTwoRightAnswers) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool opens;
    };
    const Case cases[]{
        {"eel then whale", "鳗", "鲸", true},
        {"eel twice in the first field", "鳗", "", true},
        {"a wrong answer does not count", "鲸", "鲸", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        Game& game = *Game::game;
        // The count of right answers is put back by hand so that no row builds on the one before.
        game.inputNo = 0;
        game.getInput0_l2(c.first);
        // A row without a second answer gives the first one to the first field again.
        if (*c.second)
            game.getInput1_l2(c.second);
        else
            game.getInput0_l2(c.first);
        EXPECT_EQ(game.inputNo == 2, c.opens);
        EXPECT_EQ(level("tex0")->get<BoxCollider>()->enabled, c.opens);
        // The second answer ends up in Input1 whichever field took it: in the row with the eel
        // twice, both go through the first field and Input1 still shows the eel.
        EXPECT_EQ(level("Canvas/Input1")->get<InputField>()->text, *c.second ? c.second : c.first);
    }
    EXPECT_TRUE(saw("text ok"));
}

// Here the texts are set directly and one call judges both fields, without the two separate
// submissions of the test above.
TEST_F(Chapter2, BothFieldsRightOpenTheRiddleAtOnce) {
    level("Canvas/Input0")->get<InputField>()->text = "鳗";
    level("Canvas/Input1")->get<InputField>()->text = "鲸";
    Game::game->doInput_l2();
    EXPECT_TRUE(level("tex0")->get<BoxCollider>()->enabled);
}

// ---- the gun of the tap "gun_2"

TEST_F(Chapter2, TheGunFiresFourTimesThenIsGone) {
    auto canvas2 = std::make_shared<Node>("canvas_2");
    Node* top = eng().scene().root().addChild(canvas2);
    Node* gun = top->addChild(std::make_shared<Node>("gun_2"));
    // The gun has to be there before each of the four shots, so it may vanish only with the
    // fourth.
    for (int shot = 1; shot <= 4; ++shot) {
        EXPECT_TRUE(gun->activeSelf());
        player().shoot_2();
    }
    EXPECT_EQ(player().bullet_no, 4);
    EXPECT_FALSE(gun->activeSelf());
    Node* bullet = cav("bullet_2");
    ASSERT_NE(bullet, nullptr);
    const float x = bullet->position().x;
    run(1);
    // The bullet flies at 5 units a second.
    EXPECT_NEAR(bullet->position().x - x, 5, 0.1f);
}


// ---- the insect swarm (its objects are built here: the chapter's level holds none)

class Swarm : public Chapter2 {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Chapter2::SetUp());
        Node* lvl = Game::game->level_obj.get();
        Node* canvas = lvl->findChild("Canvas");
        bians = canvas->addChild(std::make_shared<Node>("bians"));
        for (int i = 0; i < 8; ++i) {
            Node* mark = bians->addChild(std::make_shared<Node>(std::to_string(i)));
            mark->setActive(false);
        }
        Node* bc = canvas->addChild(std::make_shared<Node>("bc"));
        bc->add<Image>();
        bc->setActive(false);
        lvl->addChild(std::make_shared<Node>("p0"));
    }
    int shown() const {
        int n = 0;
        for (const auto& m : bians->children()) n += m->activeSelf() ? 1 : 0;
        return n;
    }
    // Points into the level's own tree, so it is valid only until the next load().
    Node* bians = nullptr;
};

TEST_F(Swarm, InsectsFillTheMarksUntilTheLastButOneThenStop) {
    // Locked beforehand, so that finding the screen unlocked at the end shows the swarm's finish
    // released it.
    InputManager::lockScreen(1000, true);
    const std::string name = "showBug_l2";
    eng().repeaters().repeat(levelScope::owner(), name, 0, 1, [] { Game::game->showBug_l2(); });
    // By now six of the eight marks are filled and the repeat is still running.
    run(7.5f);
    EXPECT_EQ(shown(), 6);
    EXPECT_FALSE(saw("cancel create bug"));
    run(5);
    EXPECT_TRUE(saw("cancel create bug"));
    // The insects still on their way fill the last mark too.
    EXPECT_EQ(shown(), 8);
    EXPECT_FALSE(eng().repeaters().isRepeating(levelScope::node(), name));
    EXPECT_FALSE(InputManager::isLock);
    EXPECT_FALSE(level("Canvas/bc")->activeSelf());
}

TEST_F(Swarm, ATappedMarkGoesAndTheOnesAfterItCloseUp) {
    // Fetched before the removal, because taking out child 2 moves this mark down to index 2.
    Node* third = bians->child(3);
    const float y = third->localPosition.y;
    Game::game->removeBian(bians->child(2));
    run(0.3f);
    EXPECT_EQ(bians->childCount(), 7u);
    EXPECT_NEAR(third->localPosition.y, y - 35, 0.01f);
    EXPECT_TRUE(saw("tap bian:3"));
    while (bians->childCount() > 1) Game::game->removeBian(bians->child(0));
    // The loop runs no steps, so it relies on removeBian taking the mark out of its parent at
    // once. One mark is left here, and only its removal writes the record and hides "p0".
    EXPECT_FALSE(saw("bian eat over"));
    Game::game->removeBian(bians->child(0));
    EXPECT_TRUE(saw("bian eat over"));
    EXPECT_EQ(Tool::getRecord("bians", 0), 1);
    EXPECT_FALSE(level("p0")->activeSelf());
}

}  // namespace
