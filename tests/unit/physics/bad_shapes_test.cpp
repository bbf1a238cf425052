/*
 * Feeds the physics world shapes and masses it cannot use and checks that each fault is logged
 * once, not per step, while the rest keeps working. The tests spoil a component, step the world,
 * then look at the errors logged since a remembered sequence number and at what a raycast still
 * hits. Mending a shape clears its fault, so breaking it again logs anew, whereas a scale
 * shrinking to zero logs nothing.
 */
#include "physics_fixture.h"

using namespace tv;
using namespace tv::physics_test;

namespace {

class BadShapes : public PhysicsTest {};

TEST_F(BadShapes, AreLoggedOnceAndSkippedWhileTheRestWorks) {
    using Spoil = std::function<void(Node&)>;
    // Each entry spoils a node that already has a Rigidbody. The tiny box has positive sides and
    // is still refused, so the rule is stricter than being above zero.
    const std::pair<const char*, Spoil> cases[] = {
        {"zero width", [](Node& n) { n.add<BoxCollider>()->size = {0, 1}; }},
        {"negative height", [](Node& n) { n.add<BoxCollider>()->size = {1, -1}; }},
        {"tiny box", [](Node& n) { n.add<BoxCollider>()->size = {1e-4f, 1e-4f}; }},
        {"zero radius", [](Node& n) { n.add<CircleCollider>()->radius = 0; }},
        {"negative radius", [](Node& n) { n.add<CircleCollider>()->radius = -2; }},
        {"not a number", [](Node& n) { n.add<BoxCollider>()->size = {std::nanf(""), 1}; }},
        {"layer out of range", [](Node& n) {
             // Layers run from 0 to 31, one for each bit of a 32-bit mask.
             n.layer = 40;
             n.add<BoxCollider>();
         }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        Scene local;
        PhysicsWorld w(local, PhysicsWorldKind::Flat);
        auto* holder = local.root().addChild(Node::create("holder"));
        auto* good = local.root().addChild(Node::create("good"));
        good->add<BoxCollider>();
        auto* thing = holder->addChild(Node::create("thing"));
        thing->add<Rigidbody>()->gravityScale = 0;  // dynamic, so Box2D computes its mass
        spoil(*thing);

        const auto from = logger().nextSeq();
        for (int i = 0; i < 3; ++i) w.step(kStep);
        const auto errors = errorsSince(from);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("holder/thing"), std::string::npos) << errors[0].text;
        // The spoiled node keeps its body and loses only the shape; the other body is the good
        // node's.
        EXPECT_EQ(w.bodyCount(), 2u);
        // Both nodes sit at the same place, so a shape left over from the spoiled one could be hit
        // here instead.
        EXPECT_EQ(w.raycast({-5, 0}, {1, 0}, 10, ~0u)->node, good);
    }
}

TEST_F(BadShapes, MendedColliderWorksAndBreakingAgainLogsAgain) {
    Node* n = box("thing", {0, 0}, {0, 1});
    // Fetched while the node has a single BoxCollider, so it is certainly the broken one.
    auto* collider = n->get<BoxCollider>();
    n->add<BoxCollider>()->offset = {0, 5};  // a good one beside it
    const auto from = logger().nextSeq();
    steps(2);
    EXPECT_EQ(errorsSince(from).size(), 1u);
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 10, ~0u));
    EXPECT_TRUE(world.raycast({-5, 5}, {1, 0}, 10, ~0u));

    collider->size = {1, 1};
    steps(2);
    EXPECT_EQ(world.raycast({-5, 0}, {1, 0}, 10, ~0u)->collider, collider);
    // Still the first error: mending logs nothing.
    EXPECT_EQ(errorsSince(from).size(), 1u);

    collider->size = {-1, 1};
    steps(2);
    EXPECT_EQ(errorsSince(from).size(), 2u);
}

// A script shrinking an object away (the flower that turns into a lotus) is play,
// not a content error: the collider is absent while flat and back once it grows.
TEST_F(BadShapes, ScaleShrinkingToNothingDropsTheColliderQuietly) {
    Node* flower = box("flower", {0, 0}, {1, 1});
    body(flower, BodyType::Dynamic, 10);
    const auto from = logger().nextSeq();
    // 0.125 is exact in binary, so s reaches 0 itself and the ninth and last pass runs with a
    // completely flat box.
    for (float s = 1; s >= 0; s -= 0.125f) {
        flower->localScale.y = s;
        steps(1);
    }
    EXPECT_TRUE(errorsSince(from).empty());
    EXPECT_LT(flower->position().y, 0) << "still falls without a collider";
    const float y = flower->position().y;
    EXPECT_FALSE(world.raycast({-5, y}, {1, 0}, 10, ~0u));

    flower->localScale.y = 1;
    steps(1);
    ASSERT_TRUE(world.raycast({-5, flower->position().y}, {1, 0}, 10, ~0u));
    EXPECT_EQ(world.raycast({-5, flower->position().y}, {1, 0}, 10, ~0u)->node, flower);
    EXPECT_TRUE(errorsSince(from).empty());
}

TEST_F(BadShapes, NonPositiveMassIsLoggedOnce) {
    Node* n = box("crate", {0, 0}, {1, 1});
    auto* rb = body(n, BodyType::Dynamic, 0);
    rb->mass = 0;
    const auto from = logger().nextSeq();
    // With gravity scale 0, this force is the only thing that can give the crate a velocity along
    // x.
    rb->addForce({1, 0});
    steps(3);
    ASSERT_EQ(errorsSince(from).size(), 1u);
    EXPECT_NE(errorsSince(from)[0].text.find("crate"), std::string::npos);
    EXPECT_GT(rb->velocity.x, 0) << "moves with the shape's own mass";
}

}  // namespace
