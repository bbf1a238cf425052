/*
 * Checks how bodies move: gravity, body types, script velocities, forces and rotation, compared
 * with values worked out by hand. A script's side is the Rigidbody component: the world reads its
 * fields at a step and writes velocity and the node's position back. Tests therefore change fields
 * between steps and expect the next step to obey, even when the body was asleep or of another
 * type.
 */
#include "physics_fixture.h"

using namespace tv;
using namespace tv::physics_test;

namespace {

class Motion : public PhysicsTest {};

TEST_F(Motion, FallsByGravityTimesScaleStepByStep) {
    // Box2D integrates v += g*dt, then y += v*dt, so after n steps
    // v = g*s*n*dt and y = y0 + g*s*dt*dt*n*(n+1)/2.
    const float g = -9.81f;
    const int n = 10;
    // For scale 1 and ten steps, v = -9.81 * 0.02 * 10 = -1.962 and y = 10 - 9.81 * 0.0004 * 55,
    // about 9.784. Scale 0 must hover and -1 must rise.
    for (float s : {1.0f, 4.0f, 0.0f, -1.0f}) {
        Scene local;
        PhysicsWorld w(local, PhysicsWorldKind::Flat);
        auto* node = local.root().addChild(Node::create("faller"));
        node->localPosition = {0, 10, 3};
        node->add<BoxCollider>();
        auto* rb = node->add<Rigidbody>();
        rb->gravityScale = s;
        for (int i = 0; i < n; ++i) w.step(kStep);
        EXPECT_NEAR(rb->velocity.y, g * s * kStep * n, 1e-4) << "scale " << s;
        EXPECT_NEAR(node->position().y, 10 + g * s * kStep * kStep * n * (n + 1) / 2, 1e-4) << "scale " << s;
        EXPECT_FLOAT_EQ(node->position().x, 0);
        EXPECT_FLOAT_EQ(node->position().z, 3) << "z is the node's own";
    }
}

TEST_F(Motion, StaticStaysDynamicRestsKinematicIgnoresGravity) {
    Node* ground = box("ground", {0, 0}, {10, 1});
    Node* crate = box("crate", {0, 3}, {1, 1});
    body(crate);
    // The lift starts inside the ground and moves one unit per second, so two seconds take it from
    // -3 to -1.
    Node* lift = box("lift", {-3, 0}, {1, 1});
    body(lift, BodyType::Kinematic)->velocity = {1, 0};
    // A static body ignores even a velocity that is set on it.
    Node* pinned = box("pinned", {3, 3}, {1, 1});
    body(pinned, BodyType::Static)->velocity = {5, 5};

    steps(100);  // two seconds

    EXPECT_EQ(ground->position().xy(), Vec2(0, 0));
    EXPECT_EQ(pinned->position().xy(), Vec2(3, 3));
    EXPECT_NEAR(crate->position().y, 1.0f, 0.03f) << "rests on the ground's top at 0.5";
    EXPECT_NEAR(crate->get<Rigidbody>()->velocity.y, 0, 0.05f);
    // Moves through the static ground without gravity or push-back.
    EXPECT_NEAR(lift->position().x, -1, 1e-3);
    EXPECT_FLOAT_EQ(lift->position().y, 0);
}

TEST_F(Motion, BodyTypeAndGravityChangesTakeEffect) {
    box("ground", {0, 0}, {10, 1});
    Node* sw = box("switch", {0, 3}, {1, 1});
    steps(10);
    EXPECT_EQ(sw->position().y, 3) << "a collider alone is static";

    // Scale 8 makes five steps enough: the fall is 9.81 * 8 * 0.0004 * 15, about 0.47. At scale 1
    // it would be 0.06 and miss the 2.9 limit below.
    auto* rb = body(sw, BodyType::Dynamic, 8);
    rb->freezeRotation = true;
    steps(5);
    EXPECT_LT(sw->position().y, 2.9f) << "became dynamic and falls";

    // Held still and turned off: it stays where it is.
    rb->setType(BodyType::Kinematic);
    rb->gravityScale = 0;
    // Needed as well as the zero gravity, because a kinematic body keeps moving at its velocity.
    rb->velocity = {};
    const float y = sw->position().y;
    steps(10);
    EXPECT_FLOAT_EQ(sw->position().y, y);
}

TEST_F(Motion, RestingBodyWakesForNewGravity) {
    box("ground", {0, 0}, {10, 1});
    Node* crate = box("crate", {0, 1}, {1, 1});
    auto* rb = body(crate);
    steps(200);  // long enough for Box2D to put it to sleep
    // A sleeping body is not integrated, so the change itself has to wake it. Twenty steps then
    // lift it by about 0.82, from 1 to 1.82.
    rb->gravityScale = -1;  // falls upwards
    steps(20);
    EXPECT_GT(crate->position().y, 1.5f);
}

TEST_F(Motion, ScriptVelocitiesAreUsedAndAngularIsInDegrees) {
    Node* n = box("spinner", {0, 0}, {1, 1});
    auto* rb = body(n, BodyType::Dynamic, 0);
    rb->velocity = {2, 0};
    rb->angularVelocity = 90;
    // Fifty steps are one second, so the distances and angles equal the speeds.
    steps(50);
    EXPECT_NEAR(n->position().x, 2, 1e-3);
    EXPECT_NEAR(n->rotation(), 90, 1e-2);
    EXPECT_NEAR(rb->angularVelocity, 90, 1e-3);

    rb->velocity = {0, -1};  // a script changes it between steps
    steps(50);
    // The new velocity replaces the old one, so x stays where the first second left it.
    EXPECT_NEAR(n->position().x, 2, 1e-3);
    EXPECT_NEAR(n->position().y, -1, 1e-3);
}

TEST_F(Motion, FreezeRotationKeepsTheAngle) {
    struct Case {
        bool freeze;
        bool turns;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        Scene local;
        PhysicsWorld w(local, PhysicsWorldKind::Flat);
        auto* n = local.root().addChild(Node::create("plank"));
        n->add<BoxCollider>()->size = {2, 0.2f};
        auto* rb = n->add<Rigidbody>();
        rb->gravityScale = 0;
        rb->freezeRotation = c.freeze;
        rb->angularVelocity = 45;
        for (int i = 0; i < 20; ++i) {
            // Added anew for every step, since a step uses up the pending forces. The point is the
            // plank's right end, one unit from its centre.
            rb->addForceAtPosition({0, 50}, {1, 0});  // pushes one end up
            w.step(kStep);
        }
        EXPECT_EQ(std::abs(n->rotation()) > 1, c.turns) << "freeze " << c.freeze << " at " << n->rotation();
        if (c.freeze) {
            // The 45 set above is overwritten, so a script reads the speed the body really has.
            EXPECT_FLOAT_EQ(rb->angularVelocity, 0);
        }
    }
}

TEST_F(Motion, ForcesActOnceAndUseTheComponentMass) {
    for (float mass : {1.0f, 2.0f, 4.0f}) {
        Scene local;
        PhysicsWorld w(local, PhysicsWorldKind::Flat);
        auto* n = local.root().addChild(Node::create("pushed"));
        n->add<BoxCollider>()->size = {3, 1};  // shape area must not matter
        auto* rb = n->add<Rigidbody>();
        rb->gravityScale = 0;
        rb->mass = mass;
        rb->addForce({10, 0});
        w.step(kStep);
        // For mass 4 this is 10 / 4 * 0.02 = 0.05. A mass taken from the area of 3 would give
        // about 0.067 in every case.
        EXPECT_NEAR(rb->velocity.x, 10 / mass * kStep, 1e-5) << "mass " << mass;
        EXPECT_TRUE(rb->pendingForces.empty());
        w.step(kStep);
        EXPECT_NEAR(rb->velocity.x, 10 / mass * kStep, 1e-5) << "the force is not applied again";
    }
}

TEST_F(Motion, ForceAtAPointAboveTheCentreTurnsClockwise) {
    Node* n = box("pushed", {0, 0}, {1, 1});
    auto* rb = body(n, BodyType::Dynamic, 0);
    rb->addForceAtPosition({10, 0}, {0, 0.5f});
    steps(1);
    EXPECT_GT(rb->velocity.x, 0);
    // The torque is x * Fy - y * Fx = 0 - 0.5 * 10 = -5, and a negative turn is clockwise.
    EXPECT_LT(rb->angularVelocity, 0);
}

TEST_F(Motion, NotSimulatedBodyNeitherMovesNorIsHit) {
    Node* n = box("ghost", {0, 0}, {1, 1});
    auto* rb = body(n);
    rb->simulated = false;
    steps(10);
    EXPECT_EQ(n->position().y, 0);
    // Switching simulation off also hides the body from queries.
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 10, ~0u));
    rb->simulated = true;
    steps(1);
    EXPECT_LT(n->position().y, 0);
}

}  // namespace
