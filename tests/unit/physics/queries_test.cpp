/*
 * Checks raycasts and linecasts, and the matrix that says which layers touch. Query tests place
 * thin walls along the x axis, step once so that the world has their bodies, then compare hits
 * with the walls' known faces. Matrix tests switch pairs off and watch whether a falling or
 * resting crate is still held by the ground.
 */
#include "physics_fixture.h"

using namespace tv;
using namespace tv::physics_test;

namespace {

// The 1 is unsigned and 32 bits wide, so that layer 31 gives the top bit.
constexpr std::uint32_t bit(int layer) { return std::uint32_t{1} << layer; }

class Queries : public PhysicsTest {
protected:
    // Walls are 1 thick and 4 high, so a ray along y = 0 meets the left face at x - 0.5.
    Node* wall(const std::string& name, float x, int layer, bool trigger = false) {
        Node* n = box(name, {x, 0}, {1, 4});
        n->layer = layer;
        n->get<BoxCollider>()->isTrigger = trigger;
        return n;
    }
};

TEST_F(Queries, RaycastFindsTheNearestOnTheMaskedLayers) {
    wall("stone", 2, 1);
    wall("mist", 4, 8, true);
    wall("ground", 6, 8);
    wall("far", 9, 31);
    steps(1);
    // From the origin the left faces are at 1.5, 3.5, 5.5 and 8.5. So layer 8 gives mist at 3.5
    // when triggers count, ground at 5.5 when they do not, and nothing when the ray stops at 5.
    struct Case {
        std::uint32_t mask;
        bool triggers;
        float distance;
        const char* want;  // null: no hit
    } cases[] = {
        {~0u, false, 20, "stone"},         {bit(8), false, 20, "ground"},
        {bit(8), true, 20, "mist"},        {bit(8) | bit(31), false, 20, "ground"},
        {bit(31), false, 20, "far"},       {0, true, 20, nullptr},
        {bit(8), false, 5, nullptr},       {bit(5), true, 20, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = world.raycast({0, 0}, {1, 0}, c.distance, c.mask, c.triggers);
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
        if (!c.want) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->node->name(), c.want);
    }
}

TEST_F(Queries, HitTellsPointNormalDistanceAndCollider) {
    Node* w = wall("stone", 3, 0);
    steps(1);
    // An unnormalised direction still measures distance in world units.
    auto hit = world.raycast({0, 1}, {4, 0}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, w);
    EXPECT_EQ(hit->collider, w->get<BoxCollider>());
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4);
    EXPECT_NEAR(hit->point.y, 1, 1e-4);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4);
    EXPECT_NEAR(hit->normal.y, 0, 1e-4);
    // The face is at 3 - 0.5 = 2.5. Measured in lengths of the direction, which is 4 long, it
    // would be 0.625.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
}

TEST_F(Queries, LinecastEndsAtItsEndPoint) {
    wall("stone", 3, 0);
    steps(1);
    // The face at 2.5 lies between the two end points: 2.4 stops short of it and 2.6 just reaches
    // in.
    EXPECT_FALSE(world.linecast({0, 0}, {2.4f, 0}, ~0u));
    auto hit = world.linecast({0, 0}, {2.6f, 0}, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
    auto back = world.linecast({6, 0}, {0, 0}, ~0u);
    ASSERT_TRUE(back);
    // From the other side the ray meets the right face, 3 + 0.5, and the normal points back
    // towards its start.
    EXPECT_NEAR(back->point.x, 3.5f, 1e-4);
    EXPECT_NEAR(back->normal.x, 1, 1e-4);
}

TEST_F(Queries, DegenerateRaysMissInsteadOfAsserting) {
    // The wall stands in the path of the rays below, so a miss can come only from the zero length,
    // zero direction or non-positive distance.
    wall("stone", 0, 0);
    steps(1);
    EXPECT_FALSE(world.linecast({-5, 0}, {-5, 0}, ~0u));
    EXPECT_FALSE(world.raycast({-5, 0}, {0, 0}, 10, ~0u));
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 0, ~0u));
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, -3, ~0u));
}

TEST_F(Queries, LayerMatrixIsSymmetricAndChecked) {
    EXPECT_TRUE(world.layersCollide(0, 31));
    world.setLayerCollision(3, 20, false);
    EXPECT_FALSE(world.layersCollide(3, 20));
    EXPECT_FALSE(world.layersCollide(20, 3));
    // Switching off one pair leaves each layer's other pairs alone, including a layer with itself.
    EXPECT_TRUE(world.layersCollide(3, 3));
    EXPECT_TRUE(world.layersCollide(20, 21));
    // Named in the opposite order, it must switch the same pair back on.
    world.setLayerCollision(20, 3, true);
    EXPECT_TRUE(world.layersCollide(3, 20));

    const auto from = logger().nextSeq();
    world.setLayerCollision(3, 32, false);
    world.setLayerCollision(-1, 0, false);
    // One error for each call with a layer outside 0 to 31, whichever argument holds it.
    EXPECT_EQ(errorsSince(from).size(), 2u);
    EXPECT_FALSE(world.layersCollide(3, 32));
}

TEST_F(Queries, LayerMatrixDecidesWhoTouches) {
    // Layers above 15 matter: Box2D's own filter bits stop there.
    struct Case {
        int crateLayer, groundLayer;
        bool off;
        bool rests;
    } cases[] = {{3, 5, false, true}, {3, 5, true, false}, {30, 17, true, false}, {30, 30, true, true}};
    for (const auto& c : cases) {
        Scene local;
        PhysicsWorld w(local, PhysicsWorldKind::Flat);
        // When both share a layer, the pair with layer 0 is switched off instead. Layer 30 must
        // then still collide with itself, so that crate rests.
        if (c.off) w.setLayerCollision(c.crateLayer, c.groundLayer == c.crateLayer ? 0 : c.groundLayer, false);
        auto* ground = local.root().addChild(Node::create("ground"));
        ground->add<BoxCollider>()->size = {10, 1};
        ground->layer = c.groundLayer;
        auto* crate = local.root().addChild(Node::create("crate"));
        crate->localPosition = {0, 2, 0};
        crate->add<BoxCollider>();
        crate->add<Rigidbody>();
        crate->layer = c.crateLayer;
        for (int i = 0; i < 60; ++i) w.step(kStep);
        // A held crate rests at 0.5 + 0.5 = 1. Without contact, 60 steps of falling take it far
        // below the ground.
        EXPECT_EQ(crate->position().y > 0.9f, c.rests) << c.crateLayer << " on " << c.groundLayer;
    }
}

TEST_F(Queries, TurningALayerPairOffLetsATouchingBodyGo) {
    Node* ground = box("ground", {0, 0}, {10, 1});
    ground->layer = 8;
    // Placed exactly at its resting height, so it touches from the start.
    Node* crate = box("crate", {0, 1}, {1, 1});
    crate->layer = 2;
    body(crate);
    steps(30);
    EXPECT_NEAR(crate->position().y, 1, 0.03f);
    world.setLayerCollision(2, 8, false);
    // The contact that already exists has to be let go, not just new ones refused. Thirty steps of
    // free fall are about 1.8 units, enough to go from 1 to below 0.
    steps(30);
    EXPECT_LT(crate->position().y, 0);
}

}  // namespace
