/*
 * Checks that a stepped physics world mirrors the scene: node moves, scale, collider edits,
 * activation, destruction and the choice of world kind. Most cases build nodes with the fixture's
 * helpers, step so that the bodies exist, change the scene and step again, then judge the result
 * from outside through raycasts and bodyCount. Edits to nodes and components are checked after the
 * next step, while destroying a node is checked without one.
 */
#include "physics_fixture.h"

using namespace tv;
using namespace tv::physics_test;

namespace {

class Sync : public PhysicsTest {
protected:
    // Where a ray from far left along y = `y` first meets anything.
    float leftEdgeAt(float y) {
        // The ray covers x from -20 to 20. A miss gives -999, far from every edge expected here,
        // so it fails the comparison instead of passing for a position.
        auto hit = world.raycast({-20, y}, {1, 0}, 40, ~0u, true);
        return hit ? hit->point.x : -999;
    }
};

TEST_F(Sync, MovingANodeOrItsParentMovesItsBody) {
    using Move = std::function<void(Node& parent, Node& wall)>;
    struct Case {
        const char* what;
        Vec2 wallAt;  // local, under a parent at the origin; the wall is 1 wide
        Move move;
        // This is the wall's centre minus half its width: a node moved to x = 3 gives 2.5. In the
        // turned case a quarter turn carries local (0, 3) to (-3, 0), hence -3.5; before that move
        // the wall spans y 2.5 to 3.5 and the ray would miss it.
        float edge;  // left edge of the wall afterwards, along y = 0
    } cases[] = {
        {"node", {0, 0}, [](Node&, Node& w) { w.localPosition.x = 3; }, 2.5f},
        {"parent", {0, 0}, [](Node& p, Node&) { p.localPosition.x = -2; }, -2.5f},
        {"world position", {0, 0}, [](Node&, Node& w) { w.setPosition({1, 0, 0}); }, 0.5f},
        {"parent turned", {0, 3}, [](Node& p, Node&) { p.localEuler.z = 90; }, -3.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so the previous parent goes together with its wall, which
        // would otherwise still stand in the ray's way.
        scene.destroyNow(scene.root().findChild("parent"));
        Node* parent = add("parent", {0, 0});
        Node* wall = box("wall", c.wallAt, {1, 1}, parent);
        // This step builds the body at its starting place, so the move below has to reach a body
        // that already exists.
        steps(1);
        c.move(*parent, *wall);
        steps(1);
        EXPECT_NEAR(leftEdgeAt(0), c.edge, 1e-3);
    }
}

TEST_F(Sync, TeleportedRestingBodyFallsAgain) {
    // The ground's top is at y = 0.5, so the crate, 1 high, starts in its resting place with its
    // centre at y = 1.
    box("ground", {0, 0}, {10, 1});
    Node* crate = box("crate", {0, 1}, {1, 1});
    body(crate);
    steps(200);  // long enough for Box2D to put it to sleep
    crate->localPosition = {0, 5, 0};
    steps(10);
    // Below 4.9 the crate has woken and is falling. Above 1.5 it is still on its way down from 5,
    // not put back to where it slept.
    EXPECT_LT(crate->position().y, 4.9f);
    EXPECT_GT(crate->position().y, 1.5f);
}

TEST_F(Sync, ScaleOffsetAndSeveralCollidersShapeTheBody) {
    Node* n = add("thing", {0, 0});
    auto* a = n->add<BoxCollider>();
    a->size = {1, 1};
    auto* b = n->add<CircleCollider>();
    b->radius = 0.5f;
    b->offset = {0, 3};
    steps(1);
    // Box and circle both have their left edge at -0.5, so the positions alone don't tell them
    // apart; the collider checks below do.
    EXPECT_NEAR(leftEdgeAt(0), -0.5f, 1e-3);
    EXPECT_NEAR(leftEdgeAt(3), -0.5f, 1e-3);
    EXPECT_EQ(world.raycast({-5, 0}, {1, 0}, 10, ~0u)->collider, a);
    EXPECT_EQ(world.raycast({-5, 3}, {1, 0}, 10, ~0u)->collider, b);

    // Scale (2, 3): the box widens to 2, the offset goes to 9, the circle takes the larger axis.
    n->localScale = {2, 3, 1};
    steps(1);
    EXPECT_NEAR(leftEdgeAt(0), -1, 1e-3);
    EXPECT_NEAR(leftEdgeAt(9), -1.5f, 1e-3);
    // The box is now 3 high and ends at y = 1.5, and the circle spans 7.5 to 10.5, so nothing is
    // left at the circle's old height.
    EXPECT_FALSE(world.raycast({-5, 3}, {1, 0}, 10, ~0u));

    b->radius = 1;  // a value change rebuilds too
    steps(1);
    // The radius 1 is multiplied by the larger scale, 3.
    EXPECT_NEAR(leftEdgeAt(9), -3, 1e-3);
}

TEST_F(Sync, DestroyRemovesTheBodyAtOnce) {
    Node* wall = box("wall", {0, 0}, {1, 1});
    // A second body away from the ray shows that only the destroyed node's body goes, and that a
    // hit along y = 0 could only be the wall.
    body(box("crate", {5, 5}, {1, 1}));
    steps(1);
    EXPECT_EQ(world.bodyCount(), 2u);
    scene.destroy(wall);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 10, ~0u));
}

TEST_F(Sync, NodesWithoutPhysicsOrLosingItHaveNoBody) {
    add("plain", {0, 0})->add<Image>();
    Node* wall = box("wall", {0, 0}, {1, 1});
    steps(1);
    EXPECT_EQ(world.bodyCount(), 1u);
    // The wall's only collider goes while the node itself stays in the scene, so the next step has
    // to drop the body.
    wall->removeComponent(wall->get<BoxCollider>());
    steps(1);
    EXPECT_EQ(world.bodyCount(), 0u);
}

// The walk for body nodes is kept between steps; each of these must still be seen.
TEST_F(Sync, ChangesBetweenStepsReachTheBodies) {
    using Change = std::function<void(Node& plain, Node& wall, Node& off)>;
    struct Case {
        const char* what;
        Change change;
        // Before each change the count is 1: the wall has a body, the plain node has no collider
        // and the third node is turned off. Turning that one on makes 2; moving the wall below it
        // leaves 0.
        std::size_t bodies;
    } cases[] = {
        {"nothing", [](Node&, Node&, Node&) {}, 1},
        {"a collider added to a plain node", [](Node& p, Node&, Node&) { p.add<BoxCollider>()->size = {1, 1}; }, 2},
        {"the wall moved below a turned-off node", [](Node&, Node& w, Node& o) { o.addChild(w.shared()); }, 0},
        {"the turned-off node turned on", [](Node&, Node&, Node& o) { o.setActive(true); }, 2},
        {"the wall's collider put in the other world",
         [](Node&, Node& w, Node&) { w.get<BoxCollider>()->world = static_cast<int>(PhysicsWorldKind::Plane); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"plain", "wall", "off"}) scene.destroyNow(scene.root().findChild(name));
        Node* plain = add("plain", {-3, 0});
        plain->add<Image>();
        Node* wall = box("wall", {0, 0}, {1, 1});
        Node* off = box("off", {3, 0}, {1, 1});
        off->setActive(false);
        steps(1);
        ASSERT_EQ(world.bodyCount(), 1u);
        c.change(*plain, *wall, *off);
        steps(1);
        EXPECT_EQ(world.bodyCount(), c.bodies);
    }
}

TEST_F(Sync, EachWorldKindKeepsItsOwnBodies) {
    PhysicsWorld plane(scene, PhysicsWorldKind::Plane);
    Node* man = box("man", {0, 5}, {1, 1});
    man->get<BoxCollider>()->world = static_cast<int>(PhysicsWorldKind::Plane);
    // The collider and the body component each carry a world of their own, so both are set.
    body(man)->world = static_cast<int>(PhysicsWorldKind::Plane);
    box("flatGround", {0, 0}, {10, 1});
    Node* planeGround = box("planeGround", {0, -3}, {10, 1});
    planeGround->get<BoxCollider>()->world = static_cast<int>(PhysicsWorldKind::Plane);

    // The man falls from y = 5. The plane ground's top is at -2.5, so he rests with his centre at
    // -2; the flat ground, with its top at 0.5, would have stopped him at 1.
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        plane.step(kStep);
    }
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(plane.bodyCount(), 2u);
    EXPECT_NEAR(man->position().y, -2, 0.03f) << "passes the flat ground, lands on the plane one";
    // The same downward ray is cast in both worlds: one reports its ground, the other the man
    // standing above its own.
    EXPECT_EQ(world.raycast({0, 10}, {0, -1}, 20, ~0u)->node->name(), "flatGround");
    EXPECT_EQ(plane.raycast({0, 10}, {0, -1}, 20, ~0u)->node, man);
}

TEST_F(Sync, DestroyHookLeavesWithTheWorld) {
    Node* wall = box("wall", {0, 0}, {1, 1});
    {
        // This world is stepped so that it takes in the scene, then ends with the block, before
        // the wall is destroyed.
        PhysicsWorld other(scene, PhysicsWorldKind::Flat);
        other.step(kStep);
    }
    scene.destroy(wall);  // must not reach the gone world
    EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
