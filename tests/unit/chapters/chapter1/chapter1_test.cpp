/*
 * Checks chapter 1: what its checkpoints restore, what its triggers set off, and how the bees,
 * plank, cat and flying machine behave over time. A test that needs a checkpoint writes the
 * records first and then calls load(), because the set-up reads them during the load. After that
 * it places the figure, fires a trigger through touch() or leaves that to physics, and runs game
 * time until the effect is due. Names carry state: a trailing underscore marks a trigger, machine
 * or gun in use, and the act button's name decides what a release does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "avatars/player.h"
#include "controls/buttons.h"
#include "creatures/bee.h"
#include "creatures/bullet.h"
#include "creatures/gorillas.h"
#include "frame/chapters.h"
#include "frame/game_event.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// Chapter 1 on a small level: the first stretch in "level1", the upper rooms in
// "level1_1", the pot in "level1_2". Phone mode unless a test says otherwise.
class Ch1 : public GameFixture {
protected:
    Ch1() : GameFixture("ch1") {}

    // desktop_ has to be set in a constructor, as Ch1Desktop does. GoogleTest builds the fixture
    // before SetUp and runs the test body after it, when the mode has been chosen.
    void beforeStart() override { Game::launchDesktop = desktop_; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        Game::levelNo = 1;
    }

    void load() {
        Game::game->loadLevel(0);
        Game::game->cam_follow = false;
    }
    Node* figure() { return Game::game->player.get(); }
    Node* actBt() { return Game::game->act_bt.get(); }
    std::string actLabel() { return actBt()->child(1)->get<Text>()->text; }
    Node* room() {
        // The room is loaded only when it is missing, so repeated calls give the same room and not
        // a second one.
        if (!level("level1_1")) Tool::loadTr("level1_1", 'l', true);
        return level("level1_1");
    }
    // Calls the chapter's trigger handler directly, so the figure need not overlap the node and no
    // frame has to pass.
    void touch(Node* n) { chapterFor(1)->trigger(*Player::own, *n); }
    void place(float x, float y) {
        figure()->setPosition({x, y, 0});
        // Speed gathered in an earlier fall would otherwise carry the figure off its new spot.
        figure()->get<Rigidbody>()->velocity = {};
    }
    int childrenNamed(Node* par, const std::string& name) {
        return static_cast<int>(std::count_if(par->children().begin(), par->children().end(),
                                              [&](const auto& c) { return c->name() == name; }));
    }

    bool desktop_ = false;
};

class Ch1Desktop : public Ch1 {
protected:
    Ch1Desktop() { desktop_ = true; }
};

}  // namespace

// ---- set-up and its restores ----

TEST_F(Ch1, FreshStartHidesTheActButtonAndShowsTheBridgeTriggerAfterASecond) {
    load();
    EXPECT_NEAR(figure()->position().x, 0, 1e-4);
    EXPECT_NEAR(figure()->position().y, -1.8f, 0.05f);
    EXPECT_FALSE(actBt()->activeSelf());
    EXPECT_EQ(Act::sign, 3);
    EXPECT_FALSE(level("p0")->activeSelf());
    run(1.05f);
    EXPECT_TRUE(level("p0")->activeSelf());
    EXPECT_EQ(level("black")->get<Image>()->color, cav("playing/bts/3/face")->get<Image>()->color);
}

TEST_F(Ch1, BarShotRestoreGivesOneShotLabelledForPhones) {
    // Act::sign holds the shots left: 3 on a fresh start, 1 here, and the label repeats it. The
    // wall comes back raised, at 10.285, four units above its shut height of 6.285.
    Tool::recordWithLevel("roteBar", 1, 1);
    load();
    EXPECT_NEAR(figure()->position().x, 10, 1e-4);
    EXPECT_TRUE(actBt()->activeSelf());
    EXPECT_EQ(actBt()->name(), "gun");
    EXPECT_EQ(actLabel(), "gun*1");
    EXPECT_EQ(Act::sign, 1);
    for (const char* gone : {"bar", "p0", "man_1", "gun1", "warn", "gorillas"})
        EXPECT_FALSE(level(gone)->activeSelf()) << gone;
    EXPECT_NEAR(level("wall1")->position().y, 10.285f, 1e-4);
    EXPECT_EQ(level("level1_1"), nullptr) << "the upper rooms come with the ledge's checkpoint only";
}

TEST_F(Ch1Desktop, BarShotRestoreLabelsTheKeyOnDesktop) {
    Tool::recordWithLevel("roteBar", 1, 1);
    load();
    EXPECT_EQ(actLabel(), "space*1");
}

TEST_F(Ch1, LedgeRestoreLeavesTheBarABridgeAndTheArrowsInTheShutWall) {
    Tool::recordWithLevel("roteBar", 1, 1);
    // With both checkpoints on record the later one decides: the figure stands at 21 and not at
    // 10, the wall is shut, and the act button is hidden again.
    Tool::recordWithLevel("p8_1", 1, 1);
    load();
    Node* r = level("level1_1");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->find("p5_6")->activeSelf());
    EXPECT_FLOAT_EQ(r->find("rote_bar")->localEuler.z, -180);
    EXPECT_FALSE(r->find("rote_bar/switch")->activeSelf());
    EXPECT_FALSE(r->find("rote_bar/p13")->activeSelf());
    Node* wall = level("wall1");
    EXPECT_NEAR(wall->position().y, 6.285f, 1e-4);
    for (const char* name : {"arrow", "arrow1"}) {
        Node* arrow = r->find(name);
        EXPECT_TRUE(arrow->activeSelf()) << name;
        EXPECT_FALSE(arrow->get<BoxCollider>()->isTrigger) << name;
        EXPECT_EQ(arrow->get<Rigidbody>(), nullptr) << name;
        EXPECT_NEAR(arrow->position().x, wall->position().x + 1, 1e-4) << name;
    }
    EXPECT_NEAR(figure()->position().x, 21, 1e-4);
    EXPECT_FALSE(actBt()->activeSelf());
    EXPECT_FALSE(level("gorillas")->activeSelf());
}

// ---- the gun, the right way round and backwards ----

TEST_F(Ch1, GunPickedFacingItsWayIsAGunOtherwiseItFiresBack) {
    struct Case {
        float figureFacing;
        const char* name;
    };
    for (const Case c : {Case{-1, "gun"}, Case{1, "gun1"}}) {
        load();
        // The label is gun*3 for both guns, so the button's name alone tells which one was picked.
        // Each case reloads the level because picking hides the gun.
        figure()->localScale.x = c.figureFacing;
        Node* gun = level("gun1");
        touch(gun);
        EXPECT_EQ(actBt()->name(), c.name) << c.figureFacing;
        EXPECT_EQ(actLabel(), "gun*3");
        EXPECT_FALSE(gun->activeSelf());
    }
}

TEST_F(Ch1, BackwardsGunFiresFromOneRightOfTheFigureTowardsIt) {
    load();
    place(2, -1.55f);
    // An ordinary gun would fire to the left from x = 1. This one starts the bullet at 2 + 1 = 3
    // and sends it left as well, over the figure itself; at 10 units a second, 0.1 s is enough for
    // the one unit between them.
    figure()->localScale.x = -1;
    Game::game->setAct_bt("gun1", "gun*3");
    Act::release();
    Node* bullet = level("bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->position().x, 3, 1e-4);
    EXPECT_FLOAT_EQ(bullet->get<Rigidbody>()->velocity.x, -Bullet::kSpeed);
    EXPECT_EQ(actBt()->name(), "gun1_") << "the cool-down";
    EXPECT_EQ(Act::sign, 3) << "the backwards gun counts no shots";
    run(0.1f);
    EXPECT_TRUE(Tool::hasRecord("shoot_1")) << "the shot came back at its owner";
}

TEST_F(Ch1, CountedGunShowsTheShotsLeftAndIsGoneAfterTheLast) {
    load();
    // The label passed in is only text; the count is the 3 that the load left in Act::sign. Each
    // wait of 0.6 s outlasts the half second of cool-down, in which a release would do nothing.
    Game::game->setAct_bt("gun", "gun*3");
    for (const char* label : {"gun*2", "gun*1", "gun*0"}) {
        Act::release();
        EXPECT_EQ(actLabel(), label);
        run(0.6f);
    }
    EXPECT_FALSE(actBt()->activeSelf());
    EXPECT_EQ(Act::sign, 0);
}

// ---- the rotating wall and the bees ----

TEST_F(Ch1, WallGoesUpThenDownAndLetsTheBeesOutOnlyOnce) {
    load();
    place(30, -1.55f);  // out of the swarm's way
    Node* wall = level("wall1");
    Node* tile = level("tile");
    const auto boxes = wall->getAll<BoxCollider>();
    touch(tile);
    // The tile is called tile_ while the wall moves and has its own name back within 5.1 s, ready
    // for the next touch.
    EXPECT_EQ(tile->name(), "tile_");
    EXPECT_EQ(tile->child(0)->name(), "1");
    EXPECT_FALSE(boxes[1]->enabled) << "the solid part is gone while the wall is raised";
    EXPECT_EQ(childrenNamed(Tool::levelRoot(), "bee"), 9);
    run(5.1f);
    EXPECT_NEAR(wall->position().y, 10.285f, 1e-3);
    EXPECT_EQ(tile->name(), "tile");
    touch(tile);
    run(5.1f);
    EXPECT_NEAR(wall->position().y, 6.285f, 1e-3);
    EXPECT_TRUE(boxes[1]->enabled);
    EXPECT_EQ(childrenNamed(Tool::levelRoot(), "bee"), 9) << "no second swarm";
}

TEST_F(Ch1, NoSwarmOnceTheBarIsShot) {
    Tool::recordWithLevel("roteBar", 1, 1);
    load();
    touch(level("tile"));
    EXPECT_EQ(childrenNamed(Tool::levelRoot(), "bee"), 0);
}

TEST_F(Ch1, BeeTurnsAtItsStartAndOneBeforeTheWallWhereverTheWallIs) {
    load();
    Node* bee = Tool::loadTr("bee", 'l', true);
    Bee* b = bee->get<Bee>();
    bee->setPosition({-6.9f, 0, 0});
    step();
    step();
    step();
    EXPECT_EQ(b->dir, 1);
    EXPECT_FLOAT_EQ(bee->localScale.x, 1);
    // The turning point follows the wall: with the wall at 3, end_x becomes 3 - 1 = 2, and one
    // step from 1.98 is enough to turn the bee. A limit worked out once at the start would miss
    // the move.
    Tool::setX(level("wall1"), 3);
    bee->setPosition({1.98f, 0, 0});
    step();
    EXPECT_FLOAT_EQ(b->end_x, 2);
    EXPECT_EQ(b->dir, -1);
}

// ---- the gorilla's landings ----

TEST(Ch1Gorilla, ThirdLandingDrivesTheBarFurthest) {
    // The steps fit 0.15 per landing with the third one doubled: 2 * 0.15 = 0.3, then 3 * 0.15 * 2
    // = 0.9, then 4 * 0.15 = 0.6.
    EXPECT_FLOAT_EQ(Gorillas::barStep(1), 0.15f);
    EXPECT_FLOAT_EQ(Gorillas::barStep(2), 0.3f);
    EXPECT_FLOAT_EQ(Gorillas::barStep(3), 0.9f);
    EXPECT_FLOAT_EQ(Gorillas::barStep(4), 0.6f);
}

// ---- the cat, the plank and the way up ----

TEST_F(Ch1, PlankRearmsWhenTheFigureIsNotOnIt) {
    load();
    Node* p12 = room()->find("p12");
    // At x = 20 the figure is off the plank, so the touch must lead to no ride.
    place(20, 2.95f);
    touch(p12);
    EXPECT_EQ(p12->name(), "p12_");
    run(1.6f);
    EXPECT_EQ(p12->name(), "p12");
    EXPECT_FALSE(InputManager::isLock);
}

TEST_F(Ch1, PlankCarriesTheFigureToASittingCatOrShortOfALyingOne) {
    struct Case {
        float catAngle;
        float endX;
        bool catEats;
    };
    for (const Case c : {Case{0, 28.8f, true}, Case{-90, 27.6f, false}}) {
        load();
        Node* r = room();
        Node* cat = r->find("cat");
        cat->setActive(true);
        cat->localEuler.z = c.catAngle;
        // Physics fires the plank's trigger here, without touch(). By 1.6 s the input is locked
        // and the figure hangs under point_arr, which carries it; by 5.7 s the ride is over. A
        // sitting cat, at angle 0, lets it go on to 28.8 and eats the figure; with the cat lying
        // at -90 it stops 1.2 units short, at 27.6.
        place(23.8f, 2.96f);  // on the plank, in its trigger
        run(0.1f);
        EXPECT_NE(r->find("p12_"), nullptr) << c.catAngle;
        run(1.5f);
        EXPECT_TRUE(InputManager::isLock) << c.catAngle;
        EXPECT_EQ(figure()->parent(), r->find("point_arr")) << c.catAngle;
        run(4.1f);
        EXPECT_NEAR(r->find("point_arr")->position().x, c.endX, 1e-3) << c.catAngle;
        EXPECT_NE(figure()->parent(), r->find("point_arr")) << c.catAngle;
        // Shown at the ride's end; where the figure stands in it, it has fired and gone.
        Node* p18 = r->find("p18");
        EXPECT_TRUE(p18 == nullptr || p18->activeSelf()) << c.catAngle;
        EXPECT_EQ(r->find("lau3_die")->activeSelf(), c.catEats) << c.catAngle;
        EXPECT_FALSE(r->find("cat/p9")->activeSelf()) << c.catAngle;
        run(1.2f);  // a death under way plays out before the next load
    }
}

TEST_F(Ch1, CatRoofStaysArmedWithNoMachineNear) {
    load();
    Node* r = room();
    Node* cat = r->find("cat");
    cat->localEuler.z = -90;
    Node* camera = eng().camera();
    // The limit lies between 3.5 and 4.5 units from the cat. Out of reach, p10 has to keep its
    // name, or it would be spent before a machine is brought near.
    Tool::setX(r->find("fly1"), cat->position().x + 4.5f);
    touch(r->find("p10"));
    EXPECT_EQ(r->find("p10")->name(), "p10");
    run(0.4f);
    EXPECT_NEAR(camera->position().y, 0, 1e-4);

    Tool::setX(r->find("fly1"), cat->position().x + 3.5f);
    // Both are switched off beforehand, so finding them on shows that the touch did it.
    r->find("p8")->setActive(false);
    r->find("p15")->setActive(false);
    touch(r->find("p10"));
    EXPECT_EQ(r->find("p10_")->name(), "p10_");
    run(0.4f);
    EXPECT_NEAR(camera->position().y, 8.5f, 1e-3);
    EXPECT_TRUE(r->find("p8")->activeSelf());
    EXPECT_TRUE(r->find("p15")->activeSelf());
}

TEST_F(Ch1, SittingCatBreaksWindTheFirstTimeForItsOwnDeath) {
    load();
    Node* r = room();
    r->find("cat")->setActive(true);
    touch(r->find("p10"));
    EXPECT_TRUE(r->find("cat/fart")->activeSelf());
    // The death is delayed: nothing has ended at 1.1 s, and it is on record by 3.2 s.
    run(1.1f);
    EXPECT_EQ(Game::state, Game::States::playing) << "the remark comes first";
    run(2.1f);
    EXPECT_TRUE(Tool::hasRecord("die_fart"));
}

// ---- the flying machine ----

TEST_F(Ch1, FacingBackTheMachineTakesTheFigureToThePot) {
    struct Case {
        bool getsOff;
        bool potDeath;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        load();
        Node* fly = room()->find("fly");
        place(fly->position().x, 5.3f);
        figure()->localScale.x = -1;
        touch(fly);
        EXPECT_EQ(actBt()->name(), "fly");
        EXPECT_EQ(actLabel(), "out");
        EXPECT_NE(level("level1_2"), nullptr);
        EXPECT_NEAR(level("lbound")->position().x, -17.4f, 1e-4);
        EXPECT_TRUE(level("fireObj")->activeSelf());
        if (c.getsOff) {
            run(0.5f);
            Act::release();
            EXPECT_EQ(figure()->parent(), cav("playing"));
        }
        // Both cases run through the whole trip and the fall after it, which shows that getting
        // off early prevents the death and does not just delay it.
        run(12.1f);
        if (!c.getsOff) {
            EXPECT_EQ(figure()->parent(), cav("playing")) << "put back before the fall into the pot";
        }
        run(1.1f);
        EXPECT_EQ(Tool::hasRecord("die_pot"), c.potDeath) << c.getsOff;
        // The first case ends in a death. Its record and the ended state are undone here, or the
        // second case would find die_pot already there.
        Tool::removedRecord("die_pot");
        Game::state = Game::States::playing;
    }
}

TEST_F(Ch1, LeavingTheMachineRenamesItASecondLater) {
    load();
    Node* fly = room()->find("fly");
    place(fly->position().x, 5.3f);
    // The node is kept in a pointer because its name changes twice, from fly to fly_ on boarding
    // and to fly1 after leaving, so a search for fly would no longer find it.
    touch(fly);
    EXPECT_EQ(fly->name(), "fly_");
    Act::release();
    EXPECT_EQ(figure()->parent(), cav("playing"));
    EXPECT_FLOAT_EQ(figure()->get<Rigidbody>()->gravityScale, Game::playerGravity);
    run(1.05f);
    EXPECT_EQ(fly->name(), "fly1");
}
