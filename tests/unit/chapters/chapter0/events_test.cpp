/*
 * Runs chapter 0's scripted events in a small loaded level and checks the nodes, records, sounds
 * and game state they leave behind. Ch0Events loads the level for a test; the test then calls an
 * event, fires a bullet or starts a routine on the figure's node, lets game time pass with run()
 * or step(), and looks at the result. HellWalk does the same in 0.1 s frames with the player
 * switched off. Records, Game::state, the input lock and the held buttons are shared state, so
 * several tests that loop over cases reload the level and remove records that would steer the next
 * load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/bullet.h"
#include "frame/game_event.h"
#include "platform/scene/components.h"
#include "screens/input_event.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// Chapter 0 loaded from a small level: the room "level0_1" is a template, the
// parts of "level0_2" the events look at sit in the level itself. Phone mode.
class Ch0Events : public GameFixture {
protected:
    // The frame length is a parameter so that HellWalk can choose 0.1 s; the plain fixture keeps
    // kFrame.
    explicit Ch0Events(float frame = kFrame) : GameFixture("ch0events", frame) {}

    void beforeStart() override { Game::launchDesktop = false; }

    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function. Without this
        // wrapper the lines below would go on with a game that never started.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(GameEvent::instance, nullptr);
        ASSERT_NE(InputEvent::instance, nullptr);
        // The chapter comes from levelNo, which has to be set before the load. The argument does
        // not name it, since chapter 1's tests pass 0 as well.
        Game::levelNo = 0;
        Game::game->loadLevel(0);
        // Several tests place the camera by hand, and following the figure would move it away
        // again. Tests that reload the level and need a still camera repeat this.
        Game::game->cam_follow = false;
        markSounds();
    }

    GameEvent& events() { return *GameEvent::instance; }
    Node* figure() { return Game::game->player.get(); }
    Node* camera() { return eng().camera(); }

    // played() counts clips from the last mark on. SetUp marks after the load, so the sounds of
    // loading stay out, and a test can mark again to count from a later moment.
    void markSounds() { soundsFrom_ = eng().mixer().playedSeq(); }
    int played(const std::string& clip) const {
        const auto names = eng().mixer().playedSince(soundsFrom_);
        return static_cast<int>(std::count(names.begin(), names.end(), clip));
    }

    Node* room() {
        // The loader adds the room once, so calling this again returns the same node. Once the
        // room has been renamed to level0_1_ it is neither added nor found, and the result is
        // null.
        events().loadLevel0_1();
        return level("level0_1");
    }
    int childrenNamed(Node* par, const std::string& name) {
        return static_cast<int>(std::count_if(par->children().begin(), par->children().end(),
                                              [&](const auto& c) { return c->name() == name; }));
    }
    // Routines are filed under a node and a name, so running() and stop() have to use the same
    // pair. The routine runs up to its first wait before start() returns, which is why tests can
    // check its effect without a step in between.
    void start(const std::string& name, Routine r) { eng().routines().start(figure(), name, std::move(r)); }
    bool running(const std::string& name) { return eng().routines().isRunning(figure(), name); }
    // The chickens start by the sign, where the figure stands at first.
    void clearTheWay() { Tool::setX(figure(), 30); }

    // A chicken standing under "level0_1/chickets" at world x.
    Node* chicken(float x) {
        Node* c = Tool::loadTr("chicket", 'l', true);
        // The parent is set before the position, so that setX has the last word on where the
        // chicken stands.
        c->setParent(room()->find("chickets"), false);
        Tool::setX(c, x);
        return c;
    }
    Node* fire(Vec2 from, int dir) {
        Node* b = Tool::loadTr("bullet", 'l', true);
        b->get<Bullet>()->shoot(from, dir);
        return b;
    }

private:
    std::uint64_t soundsFrom_ = 0;
};

}  // namespace

// ---- the shared helpers ----

TEST_F(Ch0Events, TopObjOpensAndJumpsTheOpenFormAside) {
    Node* top = level("top3");
    // Child 0 goes off and child 1, the open form, comes on. With direction -1 it ends two units
    // left of its parent, at the height given, and the jump is over within 0.75 s.
    Node* open = events().topObj(top, -1.8f, -1);
    EXPECT_EQ(open, top->child(1));
    EXPECT_FALSE(top->child(0)->activeSelf());
    EXPECT_TRUE(open->activeSelf());
    EXPECT_EQ(played("de"), 1);
    run(0.75f);
    EXPECT_NEAR(open->position().x, top->position().x - 2, 1e-3);
    EXPECT_NEAR(open->position().y, -1.8f, 1e-3);
}

TEST_F(Ch0Events, PickActObjGivesTheActButtonTheObjectsName) {
    Node* gun = level("gun");
    // The button takes over the object's name as well as a label. A release goes by that name, as
    // the gun tests further down show.
    events().pickActObj(gun, "");
    Node* bt = Game::game->act_bt.get();
    EXPECT_TRUE(bt->activeSelf());
    EXPECT_EQ(bt->name(), "gun");
    EXPECT_EQ(bt->child(1)->get<Text>()->text, "gun") << "phone mode shows the name when no label is given";
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(played("pick"), 1);
}

// ---- cup, room, birds ----

TEST_F(Ch0Events, CupDownFallsThenLosesItsBodyAndSecondBoxAfterSevenTenths) {
    Node* cup = room()->find("cup");
    events().cupDown_l0();
    ASSERT_NE(cup->get<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(cup->get<Rigidbody>()->gravityScale, 4);
    EXPECT_EQ(played("de"), 1);
    // The checks at 0.6 s and 0.75 s lie on either side of the 0.7 s at which the body is removed.
    // The body is fetched anew each time, because a pointer kept from before would dangle after
    // the removal.
    run(0.6f);
    EXPECT_EQ(played("hit"), 1);
    EXPECT_NE(cup->get<Rigidbody>(), nullptr) << "still falling before 0.7 s";
    run(0.15f);
    EXPECT_EQ(cup->get<Rigidbody>(), nullptr);
    const auto boxes = cup->getAll<BoxCollider>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->enabled);
    EXPECT_FALSE(boxes[1]->enabled);
    const float y = cup->position().y;
    run(0.5f);
    EXPECT_FLOAT_EQ(cup->position().y, y) << "without a body the cup stays where it is";
    events().cupDown_l0();
    run(0.8f);
    EXPECT_EQ(cup->get<Rigidbody>(), nullptr) << "a second fall finds no body and changes nothing";
}

TEST_F(Ch0Events, LoadLevel0_1AddsTheRoomOnceAtTheLeftScreenBound) {
    Node* lvl = level("");
    events().loadLevel0_1();
    events().loadLevel0_1();
    EXPECT_EQ(childrenNamed(lvl, "level0_1"), 1);
    EXPECT_NEAR(level("level0_1")->position().x, InputManager::lBound, 1e-4);
    EXPECT_FALSE(level("lbound")->get<BoxCollider>()->enabled);
    // A trailing underscore marks the room as used up, as it does with the cup. The loader has to
    // know both names; looking for level0_1 alone, it would add a second room here.
    level("level0_1")->setName("level0_1_");
    events().loadLevel0_1();
    EXPECT_EQ(childrenNamed(lvl, "level0_1"), 0) << "the spent room also counts as there";
}

TEST_F(Ch0Events, StartTypeFourAddsTheRoomAtChapterSetUp) {
    // The record has to be written first, because the load reads it. The second load, with 0, also
    // shows that the room does not outlive a reload.
    Tool::record("start_type", 4);
    Game::game->loadLevel(0);
    EXPECT_NE(level("level0_1"), nullptr);
    Tool::record("start_type", 0);
    Game::game->loadLevel(0);
    EXPECT_EQ(level("level0_1"), nullptr);
}

TEST_F(Ch0Events, BirdsFlyToTheirGoalsOnceAndAnOddLastChildStays) {
    events().bird_l0();
    Node* birds = level("birds_0");
    ASSERT_NE(birds, nullptr);
    EXPECT_EQ(Tool::getRecord("bird_0", 0), 1);
    EXPECT_NE(Tool::getRecordString("level0", "").find("bird_0"), std::string::npos) << "a checkpoint of chapter 0";
    EXPECT_TRUE(birds->find("bird0")->get<Animator>()->enabled);
    EXPECT_TRUE(birds->find("bird1")->get<Animator>()->enabled);
    EXPECT_EQ(played("bird_fly"), 1);
    const Vec3 odd = birds->find("odd")->position();
    // The birds need 3 s, so they are still there at 1.5 s and gone at 3.1 s.
    run(1.5f);
    EXPECT_NE(birds->find("bird0"), nullptr) << "on the way for 3 s";
    run(1.6f);
    EXPECT_EQ(birds->find("bird0"), nullptr);
    EXPECT_EQ(birds->find("bird1"), nullptr);
    ASSERT_NE(birds->find("odd"), nullptr);
    EXPECT_NEAR(birds->find("odd")->position().x, odd.x, 1e-5);
    EXPECT_NEAR(birds->find("odd")->position().y, odd.y, 1e-5);
    // A second call must neither add another flock nor play the sound again.
    events().bird_l0();
    EXPECT_EQ(childrenNamed(level(""), "birds_0"), 1);
    EXPECT_EQ(played("bird_fly"), 1);
}

// ---- the hell walk: one routine pass per frame of 0.1 s ----

namespace {

// Drives the hell_l0 routine in exact steps: run(0.1 * n) gives n passes, so the expected alpha
// can be counted out by hand.
class HellWalk : public Ch0Events {
protected:
    HellWalk() : Ch0Events(0.1f) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Ch0Events::SetUp());
        // The figure stands still wherever a test puts it, whatever is held.
        Player::own->enabled = false;
        put(9.5f);  // start_x is "p10" - 1 = 9
    }
    void put(float x) { Tool::setX(figure(), x); }
    float alpha() { return level("western")->get<Image>()->color.a; }
    // Holds the given buttons for n passes. They are static flags, so both are let go at the end;
    // otherwise they would stay down for the next phase or test.
    void passes(int n, bool left, bool right) {
        Left::isDown = left;
        Right::isDown = right;
        run(0.1f * static_cast<float>(n));
        Left::isDown = Right::isDown = false;
    }
};

struct HellPhase {
    bool left, right;
    int passes;
};

// The phases are played in order within one run of the routine, and alpha is the value expected
// after the last of them.
struct HellCase {
    const char* name;
    std::vector<HellPhase> phases;
    float alpha;
};

}  // namespace

TEST_F(HellWalk, AlphaFollowsTheHeldButtons) {
    // A pass with Right held adds 0.016 while alpha is below 0.9: 56 passes give 0.896, the 57th
    // gives 0.912, and the other 23 of the 80 add nothing. Left takes 0.016 off. With both held
    // the lowering comes first, so 0.912 dips to 0.896 and returns, while from 0, where nothing
    // can be taken off, each pass ends at 0.016. Ten passes right and three left leave 0.16 -
    // 0.048 = 0.112.
    const HellCase cases[] = {
        {"RightStopsAtTheFirstValueNotBelowNineTenths", {{false, true, 80}}, 0.912f},
        {"BothFromZeroLowerNothingThenRaise", {{true, true, 5}}, 0.016f},
        {"BothKeepAValueBetween", {{false, true, 10}, {true, true, 6}}, 0.16f},
        {"BothAtTheTopDipAndComeBack", {{false, true, 80}, {true, true, 3}}, 0.912f},
        {"LeftLowers", {{false, true, 10}, {true, false, 3}}, 0.112f},
    };
    for (const HellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a clear picture and a new routine, whose count begins at 0. The old
        // routine is stopped at the end of the case, or two of them would write the same picture.
        level("western")->get<Image>()->color = {0, 0, 0, 0};
        start("hell_l0", events().hell_l0());
        for (const HellPhase& p : c.phases) passes(p.passes, p.left, p.right);
        EXPECT_NEAR(alpha(), c.alpha, 1e-4);
        eng().routines().stop(figure(), "hell_l0");
    }
}

TEST_F(HellWalk, LeftOfTheStartTheCountResetsButThePictureStaysDark) {
    start("hell_l0", events().hell_l0());
    EXPECT_TRUE(level("western")->activeSelf());
    EXPECT_NEAR(level("western")->position().x, camera()->position().x, 1e-4);
    passes(20, false, true);
    const float dark = alpha();
    ASSERT_NEAR(dark, 0.32f, 1e-4);
    // Position 9 is start_x itself and already counts as outside. The routine's own count returns
    // to 0 there, while the picture keeps the 20 * 0.016 = 0.32 reached before. The next pass on
    // the right side then writes 0 + 0.016 over it.
    put(9);
    passes(5, false, true);
    EXPECT_FLOAT_EQ(alpha(), dark) << "at or left of start_x nothing is written";
    put(9.5f);
    passes(1, false, true);
    EXPECT_NEAR(alpha(), 0.016f, 1e-5) << "rewritten from 0";
}

TEST_F(HellWalk, TheSignInViewOpensTheFloorAndEndsTheWalk) {
    start("hell_l0", events().hell_l0());
    Node* sign = level("level0_2/texts/text11");
    Node* ground = level("level0_2/ground1");
    run(0.3f);
    EXPECT_TRUE(ground->get<BoxCollider>()->enabled);
    // The view's right edge past the sign by more than one unit.
    camera()->setPosition({sign->position().x + 1.5f - eng().view().halfWidth(), 0, -10});
    // The right edge is now at the sign's x + 1.5. A single pass is enough to open the floor, lock
    // the input and end the routine; the sign's swelling goes on after the routine has ended.
    run(0.1f);
    EXPECT_FALSE(ground->get<BoxCollider>()->enabled);
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_EQ(played("die_text"), 1);
    EXPECT_FALSE(running("hell_l0"));
    EXPECT_TRUE(sign->activeSelf());
    run(1.3f);
    EXPECT_FALSE(sign->activeSelf()) << "hidden once it has swelled and shrunk back";
}

TEST_F(HellWalk, EndsWhenTheGameStopsPlaying) {
    start("hell_l0", events().hell_l0());
    run(0.2f);
    ASSERT_TRUE(running("hell_l0"));
    // The walk checks the game state as it goes, so changing the state is enough to end it and no
    // stop() is needed.
    Game::state = Game::States::end;
    run(0.2f);
    EXPECT_FALSE(running("hell_l0"));
}

// ---- the chickens ----

TEST_F(Ch0Events, AChickenWalksToTheCupAndBackTalkingNearTheSign) {
    Node* cup = room()->find("cup");
    Tool::setX(cup, 6);  // said_x = 0; start_x = sign0 + 1 = -2
    clearTheWay();
    start("chicket_0", events().chicket_0());
    Node* c = room()->find("chickets")->child(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "chicket");
    EXPECT_NEAR(c->position().x, -2 + 0.09f, 1e-4) << "placed at the sign and moved once";
    EXPECT_TRUE(c->child(0)->activeSelf());
    // The limit of 400 frames makes a chicken that never turns fail the test instead of hanging
    // it.
    auto stepUntil = [&](auto done) {
        for (int i = 0; i < 400 && !done(); ++i) step();
        return done();
    };
    ASSERT_TRUE(stepUntil([&] { return !c->child(0)->activeSelf(); }));
    EXPECT_GE(c->position().x, 0) << "quiet from said_x on";
    // The sign of localScale.x is the walking direction, so its change marks the turn. The speech
    // is a child and would be mirrored along with the chicken, hence the checks of its world scale
    // and of the side it is on.
    ASSERT_TRUE(stepUntil([&] { return c->localScale.x < 0; }));
    EXPECT_GE(c->position().x, 6 - 1e-3);
    EXPECT_GT(c->child(0)->lossyScale().x, 0) << "its speech is not mirrored";
    EXPECT_GT(c->child(0)->position().x, c->position().x) << "and stays on the same side";
    const float turnedAt = c->position().x;
    step();
    EXPECT_LT(c->position().x, turnedAt) << "walking back";
    ASSERT_TRUE(stepUntil([&] { return c->localScale.x > 0; }));
    EXPECT_LE(c->position().x, -2 + 1e-3);
    EXPECT_TRUE(c->child(0)->activeSelf()) << "talks again at the sign";
}

TEST_F(Ch0Events, AReTaggedChickenStandsAndItsRoutineWaits) {
    Tool::setX(room()->find("cup"), 6);
    clearTheWay();
    start("chicket_0", events().chicket_0());
    Node* c = room()->find("chickets")->child(0);
    // The tag lau makes a chicken stand while the talk after the first shot lasts. The routine has
    // to wait and not end, so that clearing the tag lets the chicken walk on.
    c->tag = "lau";
    const float x = c->position().x;
    for (int i = 0; i < 20; ++i) step();
    EXPECT_FLOAT_EQ(c->position().x, x);
    EXPECT_TRUE(running("chicket_0"));
    c->tag = "Untagged";
    step();
    EXPECT_GT(c->position().x, x) << "walks on once untagged";
    // A chicken can be shot in the middle of its walk, so its routine has to notice on the next
    // pass that the node is gone and end.
    eng().scene().destroy(c);
    step();
    EXPECT_FALSE(running("chicket_0"));
}

TEST_F(Ch0Events, ThreeChickensAtTheFallenCupSpendItOnlyOnce) {
    Node* cup = room()->find("cup");
    cup->setPosition({-1, -0.5f, 0});  // fallen, and within reach of the sign
    clearTheWay();
    // All three start in the same frame and reach the cup before it is renamed, so each of them
    // still finds it unused. The later rename must add one underscore, not three.
    for (int i = 0; i < 3; ++i) start("chicket_0", events().chicket_0());
    EXPECT_FALSE(running("chicket_0")) << "each ends on reaching the cup";
    EXPECT_EQ(cup->name(), "cup");
    run(0.6f);
    EXPECT_EQ(cup->name(), "cup_");
    EXPECT_EQ(Tool::getLevel_tr("level0_1/cup_"), cup) << "the way out still finds it";
    // The cup already bears its spent name here, and a chicken that comes later has to leave that
    // name alone.
    start("chicket_0", events().chicket_0());
    run(0.6f);
    EXPECT_EQ(cup->name(), "cup_");
}

// ---- the bullet ----

TEST_F(Ch0Events, ABulletPassesWhatIsOffScreen) {
    Node* c = chicken(8);  // the view ends at 5.68
    // In 0.3 s the bullet flies 3 units, from 7 to 10, and so crosses the chicken at 8.
    Node* b = fire({7, c->position().y}, 1);
    run(0.3f);
    EXPECT_NE(room()->find("chickets")->child(0), nullptr);
    EXPECT_FALSE(b->destroyed()) << "flies on";
    EXPECT_FALSE(Tool::hasRecord("ckt"));
    EXPECT_EQ(played("chicket"), 0);
}

TEST_F(Ch0Events, ShootFlies10UnitsASecondAndPlaysShoot) {
    Node* b = fire({1, 0}, -1);
    EXPECT_NEAR(b->position().x, 1, 1e-5);
    EXPECT_FLOAT_EQ(b->get<Rigidbody>()->velocity.x, -10);
    EXPECT_FLOAT_EQ(b->get<Rigidbody>()->velocity.y, 0);
    EXPECT_EQ(played("shoot"), 1);
    run(0.5f);
    // At 10 units a second 0.5 s makes 5 units. The tolerance of 0.25 is 0.025 s of flight, as
    // whole frames need not add up exactly.
    EXPECT_NEAR(b->position().x, 1 - 5, 0.25f);
}

TEST_F(Ch0Events, TheFirstChickenShotLocksAndMakesTheOthersTalk) {
    Node* a = chicken(2);
    Node* b = chicken(-0.5f);
    Node* c = chicken(0.2f);
    // Fired to the right from 1, the bullet meets the chicken at 2. The other two stand behind its
    // start, so whatever happens to them comes from the event and not from a hit.
    fire({1, a->position().y}, 1);
    run(0.1f);
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_EQ(Tool::getRecord("ckt", 0), 1);
    EXPECT_EQ(b->tag, "lau");
    EXPECT_EQ(c->tag, "lau");
    EXPECT_TRUE(level("level0_1/lau1")->activeSelf()) << "the player says lau1";
    EXPECT_EQ(played("chicket"), 1);
    run(0.3f);
    EXPECT_EQ(room()->find("chickets")->childCount(), 2u) << "the shot one is gone";
    // This makes 2.5 s since the shot, when the talk is over. A tag left behind would keep the
    // chickens standing, and a lock left behind would keep the input shut.
    run(2.1f);
    EXPECT_EQ(b->tag, "Untagged");
    EXPECT_EQ(c->tag, "Untagged");
    EXPECT_FALSE(InputManager::isLock);
}

TEST_F(Ch0Events, ABulletJustBelowTheCupKnocksItDown) {
    Node* cup = room()->find("cup");
    Node* a = chicken(2);
    // The cup hangs 0.9 above the bullet's path and 0.2 ahead of its start, so it is passed before
    // the chicken at 2. It has to come down by 0.65.
    cup->setPosition({1.2f, a->position().y + 0.9f, 0});
    const float y = cup->position().y;
    fire({1, a->position().y}, 1);
    run(0.5f);
    EXPECT_NEAR(cup->position().y, y - 0.65f, 1e-3);
}

TEST_F(Ch0Events, LaterChickensFadeAndTheLastDropsTheV) {
    // With the remark already on record, the last chicken's death shows no mySaid and records no
    // die_ding; without it both happen. The v falls and the game ends in either case.
    struct Case {
        bool remarkMade;  // record "v_0" before
        bool newDeath;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.remarkMade ? "remark made before" : "first remark");
        Game::game->loadLevel(0);
        Game::game->cam_follow = false;
        // The clear comes before the two records, so that it cannot take them away again. With ckt
        // at 1 both chickens are later ones, without the lock and the talk that the first one
        // brings.
        Tool::clearLevelRms(0);
        Tool::record("ckt", 1);
        if (k.remarkMade) Tool::record("v_0", 1);
        Tool::getCavTr("mySaid")->setActive(false);
        // These are NodeRefs because the test asks about the chickens after they are destroyed. A
        // reference then turns false, where a plain pointer would dangle.
        NodeRef b(chicken(2));
        NodeRef c(chicken(3.5f));
        Node* v = room()->find("v");
        const float vy = v->position().y;
        fire({1, b->position().y}, 1);
        run(0.1f);
        EXPECT_FALSE(b->get<BoxCollider>()->enabled);
        EXPECT_FALSE(InputManager::isLock) << "no lock after the first chicken";
        EXPECT_EQ(c->tag, "Untagged");
        run(0.3f);
        EXPECT_FALSE(b) << "the chicken is gone";
        EXPECT_FLOAT_EQ(v->position().y, vy) << "one chicken is still there";
        markSounds();
        fire({2.5f, c->position().y}, 1);
        run(0.4f);
        EXPECT_FALSE(c) << "the chicken is gone";
        EXPECT_EQ(Tool::getCavTr("mySaid")->activeSelf(), !k.remarkMade);
        // The v drops after the remark's reading time, so the wait is taken from the text itself
        // with 0.4 s added for the fall.
        run(Game::getText_time(Tool::getCavTr("mySaid/text")) + 0.4f);
        EXPECT_NEAR(v->position().y, -1, 1e-3);
        EXPECT_EQ(played("sword"), 1);
        EXPECT_EQ(Game::state, Game::States::end);
        EXPECT_EQ(Tool::hasRecord("die_ding"), k.newDeath);
        run(1.5f);
    }
}

// ---- the act button's gun ----

TEST_F(Ch0Events, TheGunShootsAheadAndCoolsDownForHalfASecond) {
    struct Case {
        float facing;
        int dir;
    } cases[] = {{1, 1}, {-1, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dir);
        Game::game->loadLevel(0);
        Game::game->setAct_bt("gun", "");
        // The sign of the figure's x scale picks the side: the bullet starts one unit ahead of the
        // figure and flies away from it.
        figure()->localScale.x = k.facing;
        const Vec3 at = figure()->position();
        Act::release();
        Node* first = level("bullet");
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->position().x, at.x + static_cast<float>(k.dir), 1e-4);
        EXPECT_NEAR(first->position().y, at.y, 1e-4);
        EXPECT_FLOAT_EQ(first->get<Rigidbody>()->velocity.x, 10.0f * static_cast<float>(k.dir));
        EXPECT_EQ(Game::game->act_bt->name(), "gun_");
        Act::release();
        // The releases at 0 s and 0.3 s fall into the cool-down, during which the button is called
        // gun_ and so matches no action. At 0.55 s the name gun is back, and the next release adds
        // a second bullet beside the first.
        run(0.3f);
        Act::release();
        EXPECT_EQ(childrenNamed(level(""), "bullet"), 1) << "releases within 0.5 s do nothing";
        run(0.25f);
        EXPECT_EQ(Game::game->act_bt->name(), "gun");
        Act::release();
        EXPECT_EQ(childrenNamed(level(""), "bullet"), 2);
    }
}

TEST_F(Ch0Events, TheGunDoesNothingOutsideChapterZero) {
    Game::game->setAct_bt("gun", "");
    // The chapter changes after the button has been set, so it is the release that has to look at
    // levelNo.
    Game::levelNo = 3;
    Act::release();
    EXPECT_EQ(level("bullet"), nullptr);
}

// ---- the end of the flight ----

TEST_F(Ch0Events, FlightEndsInLightOrDarkAndSetsTheStartType) {
    struct Case {
        int type;
        Color image;
        Color text;
        const char* info;
        const char* clip;
    } cases[] = {
        {0, {1, 1, 1, 1}, {0, 0, 0, 1}, "g_info3", "immortal"},
        {1, {0, 0, 0, 1}, {1, 1, 1, 1}, "g_info4", "hell"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        Game::game->loadLevel(0);
        Game::game->cam_follow = false;
        markSounds();
        // The flight's leftovers are set up by hand: a lotus_ under the figure and an entry for
        // fly in withCam_trs. Both have to be gone when the flight ends.
        figure()->addChild(Node::create("lotus_"));
        Node* fly = level("fly");
        Game::game->withCam_trs.push_back(NodeRef(fly));
        camera()->setPosition({3, 0, -10});
        InputEvent::instance->fly_l0(k.type);
        Node* western = level("western");
        Node* text = western->child(0);
        EXPECT_EQ(Game::state, Game::States::end);
        EXPECT_TRUE(InputManager::isLock);
        EXPECT_TRUE(western->activeSelf());
        EXPECT_NEAR(western->position().x, 3, 1e-4);
        EXPECT_EQ(figure()->findChild("lotus_"), nullptr);
        EXPECT_EQ(std::count(Game::game->withCam_trs.begin(), Game::game->withCam_trs.end(), NodeRef(fly)), 0);
        const Color img = western->get<Image>()->color;
        EXPECT_FLOAT_EQ(img.r, k.image.r);
        EXPECT_FLOAT_EQ(img.a, 1);
        EXPECT_FLOAT_EQ(text->get<Text>()->color.r, k.text.r);
        EXPECT_EQ(Tool::getCavTr("info/text")->get<Text>()->key, k.info);
        EXPECT_EQ(played(k.clip), 1);
        // The text fades in once gameInfo_time is over. The start type is not recorded yet at that
        // point; it comes with the return to the start screen, as 0 + 2 = 2 or 1 + 2 = 3.
        run(Game::gameInfo_time + 0.35f);
        EXPECT_TRUE(text->activeSelf());
        EXPECT_NEAR(text->get<Text>()->color.a, 1, 1e-3);
        EXPECT_FALSE(Tool::hasRecord("start_type"));
        run(4.4f);
        EXPECT_EQ(Tool::getRecord("start_type", -1), k.type + 2);
        EXPECT_FALSE(western->activeSelf());
        EXPECT_TRUE(Tool::getCavTr("start")->activeSelf());
        EXPECT_EQ(Game::state, Game::States::start);
        Tool::removedRecord("start_type");
    }
}

TEST_F(Ch0Events, TheLotusFlightEndsWhenTheLightWouldBeFull) {
    // The limit lies above 0.85 and no higher than 0.9: at 0.85 another flap is still allowed, at
    // 0.9 the same call ends the game. Ending sets the gravity scale to 0, so the figure is not
    // pulled down afterwards.
    struct Case {
        float alpha;
        bool ends;
    } cases[] = {{0.5f, false}, {0.85f, false}, {0.9f, true}, {0.95f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.alpha);
        Game::game->loadLevel(0);
        Player::own->lotus = true;
        Node* western = level("western");
        western->setActive(true);
        western->get<Image>()->color.a = k.alpha;
        Player::own->moveUp();
        EXPECT_EQ(Game::state == Game::States::end, k.ends);
        EXPECT_FLOAT_EQ(figure()->get<Rigidbody>()->gravityScale, k.ends ? 0 : 0.4f) << "flapped, or stopped at the end";
        run(0.3f);
    }
}

// ---- the man's choice ----

TEST_F(Ch0Events, ManSceneEndsOnTheChoiceWithTheButtonsHidden) {
    start("man_l0", events().man_l0());
    EXPECT_TRUE(InputManager::isLock);
    // After one second the first line is fully shown and the second has not begun. By 5.1 s lau is
    // up, and the routine waits out its reading time before it opens the choice.
    run(1);
    EXPECT_NEAR(level("text/0")->get<Text>()->color.a, 1, 1e-3);
    EXPECT_NEAR(level("text/1")->get<Text>()->color.a, 0, 1e-3);
    run(4.1f);
    EXPECT_TRUE(level("lau")->activeSelf());
    run(Game::getText_time(level("lau/0")) + 0.4f);
    EXPECT_FALSE(running("man_l0"));
    EXPECT_FALSE(level("lau")->activeSelf());
    EXPECT_TRUE(level("choose")->activeSelf());
    EXPECT_FALSE(level("man")->activeSelf());
    EXPECT_FALSE(level("man")->get<BoxCollider>()->enabled);
    EXPECT_FALSE(InputManager::isLock);
    EXPECT_FALSE(Game::game->playerBts->activeSelf());
}

TEST_F(Ch0Events, TheWrongAnswerDropsTheBarAndKills) {
    Node* choose = level("choose");
    Node* bt = choose->child(1);
    // The pressed button is itself the bar that falls. The game ends within this call and does not
    // wait for the bar to land.
    InputEvent::instance->choose_l0(bt);
    auto* body = bt->get<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale, 10);
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_TRUE(Tool::hasRecord("die_bar"));
}

TEST_F(Ch0Events, PrayingBringsTheBuddhaAndDropsTheFlower) {
    Node* choose = level("choose");
    choose->setActive(true);
    // The camera is moved off the origin to show that pray is placed at the camera's x and y and
    // not at a fixed spot.
    camera()->setPosition({1, 0.5f, -10});
    InputEvent::instance->choose_l0(choose->child(0));
    Node* pray = level("pray");
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_FALSE(choose->activeSelf());
    EXPECT_TRUE(pray->activeSelf());
    EXPECT_NEAR(pray->position().x, 1, 1e-4);
    EXPECT_NEAR(pray->position().y, 0.5f, 1e-4);
    // The checks come at 2.2, 4.2, 6.2 and 9.1 s, each shortly after a change: the third line, the
    // bear's swap for bear1, the change from pray to buddha, and the flower's fall. The record
    // flower_0 appears only with the last, so a scene broken off earlier does not count as done.
    run(2.2f);
    EXPECT_TRUE(pray->find("texts/t2")->activeSelf()) << "the third line from 2 s on";
    EXPECT_EQ(played("deng"), 1) << "after n = 2 lines' time";
    run(2);
    EXPECT_FALSE(pray->find("bear")->activeSelf());
    EXPECT_TRUE(pray->find("bear1")->activeSelf());
    EXPECT_EQ(played("crow"), 1);
    run(2);
    EXPECT_FALSE(pray->activeSelf());
    EXPECT_TRUE(level("buddha")->activeSelf());
    EXPECT_FALSE(Tool::hasRecord("flower_0"));
    run(2.9f);
    EXPECT_FALSE(level("buddha")->activeSelf());
    EXPECT_EQ(Tool::getRecord("flower_0", 0), 1);
    auto* body = level("flower")->get<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->gravityScale, 10);
    EXPECT_NEAR(pray->find("texts/t0")->position().y, 2, 1e-3);
}

TEST_F(Ch0Events, AnyOtherAnswerDoesNothing) {
    InputEvent::instance->choose_l0(level("choose")->child(2));
    EXPECT_EQ(Game::state, Game::States::playing);
    EXPECT_FALSE(InputManager::isLock);
}

// ---- the stone man's front-or-back ----

TEST_F(Ch0Events, FrontOrBackChoice) {
    struct Case {
        std::size_t button;
        bool front;     // child 0 named "0"
        bool answered;  // child 0 a number
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        Game::game->loadLevel(0);
        Node* sman = level("sman");
        // The button's parent is choose and its grandparent is sman, so an answer hides the whole
        // panel. Front adds the room, records start type 4 and puts the figure by the board; back
        // hides the ship. A button whose first child is no number changes none of this.
        runClickScript(*sman->find("choose")->child(k.button));
        EXPECT_EQ(sman->activeSelf(), !k.answered) << "the grandparent panel is hidden";
        EXPECT_EQ(level("level0_1") != nullptr, k.front);
        EXPECT_EQ(Tool::getRecord("start_type", 0) == 4, k.front);
        EXPECT_EQ(level("level0_2/ship")->activeSelf(), k.front || !k.answered);
        if (k.front) {
            const Vec3 board = level("level0_2/board")->position();
            EXPECT_NEAR(figure()->position().x, board.x - 1, 1e-4);
            EXPECT_NEAR(figure()->position().y, board.y + 3, 1e-4);
        }
        // Left in place, the 4 from the front case would make the next load add the room, and the
        // back case would then find level0_1 although nobody chose it.
        Tool::removedRecord("start_type");
    }
}
