/*
 * Calls the input manager's touch probe by hand, one getTouch() for each frame it stands for,
 * after placing colliders and feeding fingers at world points. The pointer helpers just change the
 * engine's input, so nothing is clicked until the probe runs. A click shows itself through the
 * short tap lock, which clicked() reads and then clears to make the next probe count on its own.
 * Between calls the probe keeps touch_a and clickObj, which is how a held finger clicks once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/game_fixture.h"

namespace tv {
namespace {

// The tap probe: a single touch clicks, once, what the plane world holds on the
// touch layer under it.
class TouchProbeTest : public GameFixture {
protected:
    TouchProbeTest() : GameFixture("inputsound", 0.02f) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        controller = Node::create("game");
        Game::game = controller->add<Game>();
        // A click on a name with no action of its own takes the short lock during play, and
        // clicked() depends on that lock.
        Game::state = Game::States::playing;
        probe = InputManager::instance;
        ASSERT_NE(probe, nullptr);
    }
    void TearDown() override {
        controller.reset();
        GameFixture::TearDown();
    }

    // A tappable at world `at`, on `layer`, in the plane world unless told otherwise.
    Node* tappable(const char* name, Vec2 at, int layer, PhysicsWorldKind world = PhysicsWorldKind::Plane) {
        Node* n = eng().scene().root().addChild(Node::create(name));
        n->layer = layer;
        n->setPosition({at.x, at.y, 0});
        auto* box = n->add<BoxCollider>();
        box->size = {1, 1};
        box->isTrigger = true;
        box->world = static_cast<int>(world);
        // One step lets the physics world take in the new collider before a probe looks for it.
        step();
        return n;
    }
    Vec2 screen(Vec2 world) const { return eng().view().worldToScreen(world); }
    void down(int id, Vec2 world) { eng().input().pointerDown(id, screen(world), eng().scene(), eng().view()); }
    void up(int id, Vec2 world) { eng().input().pointerUp(id, screen(world), eng().scene(), eng().view()); }
    // Whether the probe's last run clicked: a click takes the short lock.
    bool clicked() {
        const bool was = InputManager::isLock;
        // Clears the flag and the countdown together, or the lock would swallow the next click.
        InputManager::isLock = false;
        InputManager::lockScreen_time = 0;
        return was;
    }

    std::shared_ptr<Node> controller;
    InputManager* probe = nullptr;
};

TEST_F(TouchProbeTest, ATouchClicksOnceHoweverLongItIsHeld) {
    Node* target = tappable("target", {2, 1}, InputManager::kTouchLayer);
    down(1, {2, 1});
    probe->getTouch();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(probe->clickObj.get(), target);
    EXPECT_EQ(probe->touch_a, 1);
    EXPECT_NEAR(probe->start_pt.x, screen({2, 1}).x, 1e-3);
    for (int i = 0; i < 3; ++i) {
        probe->getTouch();
        EXPECT_FALSE(clicked()) << "frame " << i;
    }
    up(1, {2, 1});
    probe->getTouch();
    EXPECT_EQ(probe->touch_a, 0);
    EXPECT_EQ(probe->clickObj.get(), nullptr);
    down(1, {2, 1});
    probe->getTouch();
    EXPECT_TRUE(clicked()) << "a new touch clicks again";
}

TEST_F(TouchProbeTest, WhatIsNotOnTheTouchLayerOfThePlaneWorldIsMissed) {
    struct Case {
        const char* what;
        int layer;
        PhysicsWorldKind world;
        Vec2 touch;
    } cases[] = {
        {"beside the tappable", InputManager::kTouchLayer, PhysicsWorldKind::Plane, {-3, 0}},
        {"another layer", 0, PhysicsWorldKind::Plane, {2, 1}},
        {"the flat world", InputManager::kTouchLayer, PhysicsWorldKind::Flat, {2, 1}},
    };
    for (const auto& c : cases) {
        Node* n = tappable("target", {2, 1}, c.layer, c.world);
        // Starts the log count afresh, so that the single miss belongs to this case.
        markLog();
        down(1, c.touch);
        probe->getTouch();
        EXPECT_FALSE(clicked()) << c.what;
        EXPECT_EQ(logged("tap:no obj"), 1) << c.what;
        probe->getTouch();
        EXPECT_EQ(logged("tap:no obj"), 1) << c.what << ": one miss per touch";
        up(1, c.touch);
        // The probe has to see the finger gone; otherwise the next case would still count as the
        // same touch.
        probe->getTouch();
        eng().scene().destroyNow(n);
    }
}

TEST_F(TouchProbeTest, ASecondFingerEndsTheTouch) {
    Node* target = tappable("target", {2, 1}, InputManager::kTouchLayer);
    down(1, {2, 1});
    probe->getTouch();
    ASSERT_TRUE(clicked());
    down(2, {-2, 0});
    probe->getTouch();
    EXPECT_FALSE(clicked());
    EXPECT_EQ(probe->touch_a, 0);
    EXPECT_EQ(probe->clickObj.get(), nullptr);
    // Lifting the second finger leaves finger 1 where it was, and the probe takes it as a fresh
    // touch and clicks the target again.
    up(2, {-2, 0});
    probe->getTouch();
    EXPECT_TRUE(clicked()) << "the finger left alone is a touch again";
    EXPECT_EQ(probe->clickObj.get(), target);
}

TEST_F(TouchProbeTest, ATouchWhileLockedReachesNothing) {
    tappable("target", {2, 1}, InputManager::kTouchLayer);
    InputManager::lockScreen(1, true);
    markLog();
    down(1, {2, 1});
    probe->getTouch();
    // The probe did find the target; it is the click that the lock turned away, and the log line
    // names it.
    EXPECT_TRUE(saw("click lock=target"));
}

}  // namespace
}  // namespace tv
