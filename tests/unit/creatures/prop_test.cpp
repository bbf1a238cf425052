/*
 * Checks what a Prop does to its room when it meets an object, with the object's name choosing the
 * row. The helpers rename "other" and call the collision or trigger handler directly, so no
 * physics contact is needed; run() then lets the moves and delayed steps play out before
 * positions, names and gravity are read. Names also carry state, since several rows rename an
 * object as soon as it is used. Two tests rebuild the scene between cases, as their rows destroy
 * or move parts of it. The last test goes through real physics instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "creatures/prop.h"
#include "creatures/prop_parts.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

// One small scene holding a piece of every numbered room; "self" carries the Prop
// and "other" stands for what it meets, renamed per case.
class PropTest : public GameFixture {
public:
    // The helpers are public because the case tables hold lambdas that take a PropTest&, and a
    // test class derived from it may not reach protected members through such a reference.
    PropTest() : GameFixture("props") {}
    using GameFixture::cav;
    using GameFixture::run;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        Game::state = Game::States::playing;
        self_ = top("self");
        other_ = top("other");
        markLog();
    }

    // Finds active nodes by name; a null result means the node is gone, renamed or hidden.
    Node* top(const std::string& name) const { return eng().scene().findActive(name); }
    // Held, since the scripts and the cases rename them.
    Node* self() const { return self_; }
    Node* other() const { return other_; }
    Prop& prop() const { return *self()->get<Prop>(); }
    static float gravity(const Node* n) { return n->get<Rigidbody>()->gravityScale; }

    // Self meets "other" under the given name.
    void collide(const std::string& name) {
        other()->setName(name);
        prop().onCollisionEnter({other()});
    }
    void trigger(const std::string& name) {
        Node* o = other();
        o->setName(name);
        prop().onTriggerEnter({o});
    }
    void place(Node* n, float x, float y) { n->setPosition({x, y, 0}); }

private:
    Node* self_ = nullptr;
    Node* other_ = nullptr;
};

TEST_F(PropTest, NoUsedRidesOnlyWhenHitFromTheRight) {
    struct Case {
        float otherX;  // other's box is 2 wide: its left edge is otherX - 1
        bool rides;
    };
    // Self stands at x = 0 and rides when the other box's left edge is at or beyond it: 1.0 - 1 =
    // 0 rides, 0.9 - 1 = -0.1 does not.
    for (const Case c : {Case{1.0f, true}, Case{3.0f, true}, Case{0.9f, false}}) {
        place(self(), 0, 0);
        place(other(), c.otherX, 0);
        collide("noUsed");
        run(2.5f);
        EXPECT_NEAR(self()->position().x, c.rides ? -42.0f : 0.0f, 0.05f) << c.otherX;
        run(2.5f);
        EXPECT_NEAR(self()->position().x, 0, 0.05f) << "back again, " << c.otherX;
        eng().tweens().kill(self());
    }
}

TEST_F(PropTest, Circle8SpendsAtOnceAndShrinksAway) {
    collide("circle_8_");
    // The rename happens inside the handler, before a frame runs; the shrinking that follows takes
    // about half a second, half done at 0.25 s and gone by 0.55 s.
    EXPECT_EQ(self()->name(), "self_");
    run(0.25f);
    EXPECT_NEAR(self()->localScale.y, 0.5f, 0.05f);
    run(0.3f);
    EXPECT_EQ(top("self_"), nullptr);
}

TEST_F(PropTest, Ground011OnlyForTheLine) {
    // The prop is still called "self" for this hit, so the room stays; the same hit under the name
    // "line" removes it.
    collide("ground0_11");
    run(0.1f);
    EXPECT_NE(top("jiongObj_11"), nullptr);
    self()->setName("line");
    collide("ground0_11");
    run(0.1f);
    EXPECT_EQ(top("jiongObj_11"), nullptr);
}

TEST_F(PropTest, TheBoxTipsOverTheManOnlyWhenUprightHighAndFalling) {
    struct Case {
        float angle, height, gravity;
        bool tips;
    };
    const std::vector<Case> cases{
        {0.6f, 1.0f, 2, true},   // cut to a whole number, 0.6 is upright
        {1.2f, 1.0f, 2, false},  // 1 is not
        {0, 0.8f, 2, true},      // exactly high enough
        {0, 0.79f, 2, false},
        {0, 1.0f, -2, false},    // rising, not falling
    };
    for (const Case& c : cases) {
        Node* box = self();
        box->setName("jiong_12");
        box->localEuler = {0, 0, c.angle};
        box->get<Rigidbody>()->gravityScale = c.gravity;
        place(box, 1, c.height);
        place(other(), 0, 0);
        other()->setName("man_12");
        markLog();
        prop().onCollisionEnter({other()});
        run(0.6f);
        // The line depends on the angle alone, so it also shows in the rows that fail on height or
        // gravity. std::to_string writes six decimals: a height of 0.8 gives inv1=0.800000.
        EXPECT_EQ(saw("inv1=" + std::to_string(c.height)), c.angle < 1) << c.angle << " " << c.height;
        EXPECT_NEAR(other()->position().x, c.tips ? -1.0f : 0.0f, 0.01f) << c.angle << " " << c.height;
        EXPECT_NEAR(prop::zAngle(*box), c.tips ? 270.0f : c.angle, 0.01f) << c.angle << " " << c.height;
        box->setName("self");
    }
}

TEST_F(PropTest, ThePushedBoxOpensTheDoorOnlyLyingFlat) {
    for (const float angle : {90.0f, 270.0f}) {  // the flat box is gone after its case
        SCOPED_TRACE(angle);
        Node* box = self();
        // A reference that reads null once the node is destroyed; the raw pointer cannot tell.
        const NodeRef boxRef(box);
        box->setName("jiong_12");
        box->localEuler = {0, 0, angle};
        // The state the prop3_12 row leaves the man in for a moment, renamed and kinematic; this
        // hit has to undo both.
        other()->setName("man_12_");
        other()->get<Rigidbody>()->setType(BodyType::Kinematic);
        top("level_12")->findChild("prop0_12")->setActive(false);
        const float doorY = top("door_12")->findChild("0")->position().y;
        markLog();
        prop().onCollisionEnter({other()});
        EXPECT_EQ(other()->name(), "man_12");
        EXPECT_EQ(other()->get<Rigidbody>()->type(), BodyType::Dynamic);
        EXPECT_TRUE(top("level_12")->findChild("prop0_12")->activeSelf());
        EXPECT_TRUE(saw("ang==" + std::to_string(static_cast<int>(angle))));
        run(0.55f);
        // At 90 degrees the box is just pushed to 15.5; at 270 it slides to 16.77, the door rises
        // by 5 and the box is destroyed.
        if (angle == 90.0f) {
            EXPECT_NEAR(box->localPosition.x, 15.5f, 0.01f);
            continue;
        }
        EXPECT_NEAR(box->localPosition.x, 16.77f, 0.01f);
        EXPECT_NEAR(box->localPosition.y, -2.75f, 0.01f);
        run(5.1f);
        EXPECT_NEAR(top("door_12")->findChild("0")->position().y, doorY + 5, 0.01f);
        EXPECT_EQ(boxRef.get(), nullptr);
    }
}

TEST_F(PropTest, NoCollisionRowRunsOnceTheLifeHasEnded) {
    Game::state = Game::States::end;
    collide("circle_8_");
    EXPECT_EQ(self()->name(), "self");
}

TEST_F(PropTest, TriggerRowsMoveTurnAndDestroyTheRoom) {
    struct Case {
        std::string name;
        float seconds;
        std::function<void(PropTest&)> check;
    };
    const std::vector<Case> cases{
        {"water_6_a", 2.1f,
         [](PropTest& t) {
             EXPECT_NEAR(t.top("ship_6")->position().y, -0.45f, 0.01f);
             EXPECT_NEAR(t.top("water_6")->position().y, -1.45f, 0.01f);
             EXPECT_EQ(t.top("swith_6")->localScale.x, -1);
             EXPECT_NEAR(t.top("knife_6")->position().y, -1.52f, 0.01f);
             EXPECT_EQ(t.gravity(t.self()), 0.5f);
             EXPECT_EQ(t.top("water_6_a"), nullptr);
         }},
        {"g_up", 2.1f,
         [](PropTest& t) {
             EXPECT_NEAR(t.top("ground6_2")->localEuler.z, -80, 0.01f);
             EXPECT_EQ(t.top("self"), nullptr);
         }},
        {"g_down", 2.1f, [](PropTest& t) { EXPECT_NEAR(t.top("ground6_2")->localEuler.z, 100, 0.01f); }},
        {"prop0_11", 7,
         [](PropTest& t) {
             EXPECT_NEAR(t.top("mi_11")->position().x, 5 - 17.5f, 0.05f);
             EXPECT_NEAR(t.top("mi_11")->localEuler.z, 900, 0.5f);
             EXPECT_EQ(t.top("prop0_11"), nullptr);
             t.run(7.1f);
             EXPECT_EQ(t.top("mi_11"), nullptr);
         }},
        {"ball_8", 4.1f,
         [](PropTest& t) {
             Node* box = t.top("jiong_10");
             // The prop ends up as a child of the box, so the ball looked for here is "self"
             // itself.
             Node* ball = box->findChild("self");
             ASSERT_NE(ball, nullptr);
             EXPECT_NEAR(ball->localPosition.y, -0.32f, 0.01f);
             EXPECT_NEAR(box->localPosition.y, 0.04f, 0.01f);
             for (const auto& c : t.top("recs_10")->children()) EXPECT_EQ(c->name(), "00");
             EXPECT_FALSE(ball->get<BoxCollider>()->enabled);
         }},
        {"beer", 0.1f,
         [](PropTest& t) {
             EXPECT_EQ(t.top("self"), nullptr);
             EXPECT_EQ(t.top("beer"), nullptr);
             Node* particles = t.cav("DeathParticles");
             ASSERT_NE(particles, nullptr);
             EXPECT_NEAR(particles->position().x, 3, 0.01f);
             t.run(3);
             EXPECT_EQ(t.cav("DeathParticles"), nullptr);
         }},
        {"prop1_12", 0, [](PropTest& t) { EXPECT_EQ(t.gravity(t.self()), 2); }},
        {"prop0_12", 0.6f,
         [](PropTest& t) {
             EXPECT_EQ(t.gravity(t.self()), -2);
             EXPECT_NEAR(t.self()->position().x, 0, 0.01f);  // not "jiong": no ride
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row, which also renews self() and other(), as a row may have
        // destroyed them.
        ASSERT_NO_FATAL_FAILURE(TearDown());
        ASSERT_NO_FATAL_FAILURE(SetUp());
        trigger(c.name);
        run(c.seconds);
        c.check(*this);
    }
}

TEST_F(PropTest, TheJiongRidesToTheExitOnceTheRoomIsEmptyEnough) {
    self()->setName("jiong");
    // Takes one child out of the room, which leaves it empty enough for the ride.
    top("jiongObj_11")->findChild("rope")->setParent(nullptr, false);
    trigger("prop0_12");
    run(0.6f);
    EXPECT_NEAR(top("jiong")->position().x, 195.5f, 0.01f);
}

TEST_F(PropTest, Prop111FlipsGravityOncePerSecondAtMost) {
    trigger("prop1_11");
    EXPECT_EQ(other()->name(), "prop1_11_");
    prop().onTriggerEnter({other()});  // the spent name matches no row
    Node* room = top("jiongObj_11");
    // Had the second call matched, both gravities would have flipped back and these two checks
    // would fail.
    EXPECT_EQ(gravity(room->findChild("line")), -1);
    EXPECT_EQ(gravity(room->findChild("rope")), -3);
    run(0.6f);
    EXPECT_NEAR(Tool::camera()->position().y, 1, 0.01f);  // by minus the first child's new gravity
    // 1.1 s after the flip the trigger has its name back, so the next meeting turns the line's
    // gravity from -1 to 1.
    run(0.5f);
    EXPECT_EQ(other()->name(), "prop1_11");
    prop().onTriggerEnter({other()});
    EXPECT_EQ(gravity(room->findChild("line")), 1);
}

TEST_F(PropTest, TheFigureClimbsOutOfTheLine) {
    Node* line = top("jiongObj_11")->findChild("line");
    line->get<Rigidbody>()->velocity = {3, 1};
    trigger("swith_11");
    Node* player = cav("playing/player");
    EXPECT_NEAR(player->position().x, 2, 0.01f);
    EXPECT_NEAR(player->position().y, 5, 0.01f);
    EXPECT_LT(gravity(player), 0);
    EXPECT_EQ(line->get<Rigidbody>()->velocity.x, 0);
    EXPECT_FALSE(cav("playing/bts/3")->activeSelf());
    EXPECT_EQ(Game::game->cam_tar.get(), player);
    run(0.1f);
    EXPECT_EQ(top("jiongObj_11")->findChild("man"), nullptr);
    EXPECT_EQ(top("tri_11"), nullptr);
    EXPECT_EQ(top("swith_11"), nullptr);
    run(0.5f);
    EXPECT_EQ(Tool::pre_name, "12");
}

TEST_F(PropTest, TheBallStaysWithTheManOnlyWhenTheBoxLiesFlat) {
    for (const float angle : {270.0f, 0.0f}) {
        SCOPED_TRACE(angle);
        ASSERT_NO_FATAL_FAILURE(TearDown());
        ASSERT_NO_FATAL_FAILURE(SetUp());
        top("jiong_12")->localEuler = {0, 0, angle};
        top("level_12")->findChild("prop0_12")->setActive(true);
        self()->setName("man_12");
        trigger("prop3_12");
        EXPECT_EQ(other()->name(), "prop3_12_");
        Node* ball = top("level_12")->findChild("ball_12");
        EXPECT_TRUE(ball->activeSelf());
        run(0.25f);
        Node* man = top("man_12_");
        ASSERT_NE(man, nullptr);
        EXPECT_EQ(man->get<Rigidbody>()->type(), BodyType::Kinematic);
        // Out of sight for now: top() finds active nodes only, and the last check of the loop sees
        // it back.
        EXPECT_FALSE(top("prop0_12"));
        // With the box flat the ball becomes a solid, non-rotating body with a Prop of its own,
        // and the trigger stays spent. Otherwise the ball is hidden and put back at -15, and the
        // trigger regains its name, so it can be met again.
        if (angle == 270.0f) {
            EXPECT_FALSE(ball->get<BoxCollider>()->isTrigger);
            ASSERT_NE(ball->get<Rigidbody>(), nullptr);
            EXPECT_TRUE(ball->get<Rigidbody>()->freezeRotation);
            EXPECT_NE(ball->get<Prop>(), nullptr);
            EXPECT_EQ(other()->name(), "prop3_12_");
        } else {
            EXPECT_FALSE(ball->activeSelf());
            EXPECT_NEAR(ball->localPosition.x, -15, 0.01f);
            EXPECT_EQ(other()->name(), "prop3_12");
        }
        run(0.85f);
        Node* back = top("man_12");
        ASSERT_NE(back, nullptr);
        EXPECT_NEAR(back->localPosition.x, 14, 0.01f);
        EXPECT_EQ(back->get<Rigidbody>()->type(), BodyType::Dynamic);
        EXPECT_NE(top("prop0_12"), nullptr);
    }
}

TEST_F(PropTest, Prop0RidesFromTheRightAndTurnsSolidFromTheLeft) {
    // The other box is 2 wide, so at 0.5 its left edge is -0.5, to the left of the prop; at 2 it
    // is 1, to the right.
    place(other(), 0.5f, 0);
    trigger("prop0");
    EXPECT_FALSE(self()->get<BoxCollider>()->isTrigger);
    place(other(), 2, 0);
    prop().onTriggerEnter({other()});
    run(2.5f);
    EXPECT_NEAR(self()->position().x, -42, 0.05f);
}

TEST_F(PropTest, TheKeyMovesEightTowardsTheMiddle) {
    // 37 is the dividing line and belongs to the lower side: 38 goes down to 30, 37 goes up to 45.
    for (const float x : {38.0f, 37.0f}) {
        place(other(), x, 0);
        trigger("key_12");
        run(1.05f);
        EXPECT_NEAR(other()->position().x, x > 37 ? x - 8 : x + 8, 0.01f) << x;
    }
}

// The wheel itself is what the prop meets.
TEST_F(PropTest, MiStopsTheWheel) {
    // The scene's own mi_11 is renamed first, so "other" is the one node that answers to that
    // name.
    top("mi_11")->setName("wheel");
    eng().tweens().moveX(other(), 100, 1);
    trigger("mi_11");
    run(0.5f);
    // Still at its starting 3: had the row not stopped the tween, it would be well on its way to
    // 100.
    EXPECT_NEAR(other()->position().x, 3, 0.01f);
}

TEST_F(PropTest, TriggersWaitForPlay) {
    Game::state = Game::States::end;
    trigger("prop1_12");
    trigger("beer");
    run(0.1f);
    EXPECT_NE(self(), nullptr);
    EXPECT_EQ(gravity(self()), 2);
}

TEST_F(PropTest, ARealContactReachesTheProp) {
    Node* pad = other();
    pad->setName("prop0_12");
    pad->get<BoxCollider>()->isTrigger = true;
    place(pad, 0, -1);
    place(self(), 0, 0.5f);
    // A dynamic body falls from 0.5 onto the trigger at -1, so the handler is called by the
    // physics step and not by the test.
    self()->get<Rigidbody>()->setType(BodyType::Dynamic);
    run(0.5f);
    EXPECT_LT(gravity(self()), 0);
}

}  // namespace
}  // namespace tv
