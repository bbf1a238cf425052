#include "ui_fixture.h"

using namespace tv;
using tv::testing::Events;
using tv::testing::UiTest;

using tv::testing::kFinger;
using tv::testing::kMouse;
using tv::testing::kThumb;

class PointerEvents : public UiTest {
protected:
    PointerEvents() {
        left = button("left", {-200, 0});
        right = button("right", {0, 0});
    }
    Node* left;
    Node* right;
};

TEST_F(PointerEvents, FingerPressSlideOffSlideBackRelease) {
    down(kFinger, at(-200, 0));
    EXPECT_EQ(take(), (Events{"left:press"}));
    move(kFinger, at(-190, 10));  // still on it
    EXPECT_EQ(take(), Events{});
    move(kFinger, at(-100, 200));  // off onto nothing
    EXPECT_EQ(take(), (Events{"left:leave"}));
    move(kFinger, at(-200, 0));
    EXPECT_EQ(take(), (Events{"left:enter"}));
    up(kFinger, at(-200, 0));
    EXPECT_EQ(take(), (Events{"left:release", "left:click"}));
    move(kFinger, at(0, 0));  // a finger that is up is gone
    EXPECT_EQ(take(), Events{});
}

TEST_F(PointerEvents, SlideFromOneButtonOntoAnother) {
    down(kFinger, at(-200, 0));
    move(kFinger, at(0, 0));
    up(kFinger, at(0, 0));
    // The release goes to the pressed button; no click, as it ended elsewhere;
    // and the lifted finger leaves the button it slid onto.
    EXPECT_EQ(take(), (Events{"left:press", "left:leave", "right:enter", "left:release", "right:leave"}));
}

TEST_F(PointerEvents, ReleaseOffTheButtonIsNoClick) {
    down(kFinger, at(-200, 0));
    up(kFinger, at(300, 300));
    EXPECT_EQ(take(), (Events{"left:press", "left:leave", "left:release"}));
}

TEST_F(PointerEvents, MouseHoversWithoutAPress) {
    move(kMouse, at(-200, 0));
    move(kMouse, at(0, 0));
    down(kMouse, at(0, 0));
    up(kMouse, at(0, 0));
    move(kMouse, at(300, 300));
    EXPECT_EQ(take(), (Events{"left:enter", "left:leave", "right:enter", "right:press", "right:release",
                              "right:click", "right:leave"}));
}

TEST_F(PointerEvents, TwoFingersAtOnce) {
    down(kFinger, at(-200, 0));
    down(kThumb, at(0, 0));
    EXPECT_EQ(take(), (Events{"left:press", "right:press"}));
    move(kThumb, at(0, 300));
    EXPECT_EQ(take(), (Events{"right:leave"}));  // the other finger still holds left
    up(kFinger, at(-200, 0));
    up(kThumb, at(0, 300));
    EXPECT_EQ(take(), (Events{"left:release", "left:click", "right:release"}));
}

TEST_F(PointerEvents, PressOnNothingDoesNothing) {
    down(kFinger, at(400, 0));
    up(kFinger, at(400, 0));
    up(kThumb, at(0, 0));  // an up without a down
    EXPECT_EQ(take(), Events{});
}

TEST_F(PointerEvents, DestroyedPressedNodeHearsNoMore) {
    down(kFinger, at(-200, 0));
    scene.destroy(left);
    move(kFinger, at(0, 0));
    up(kFinger, at(0, 0));
    EXPECT_EQ(take(), (Events{"left:press", "right:enter", "right:leave"}));
}

TEST_F(PointerEvents, HiddenOrDisabledPressedNodeHearsNoMore) {
    down(kFinger, at(-200, 0));
    left->setActive(false);
    down(kThumb, at(0, 0));
    right->get<Button>()->interactable = false;
    up(kFinger, at(-200, 0));
    up(kThumb, at(0, 0));
    EXPECT_EQ(take(), (Events{"left:press", "right:press"}));
}

TEST_F(PointerEvents, ListenerMayDestroyItsNodeMidClick) {
    Node* self = left;
    left->get<Button>()->onRelease.add([this, self] { scene.destroyNow(self); });
    down(kFinger, at(-200, 0));
    up(kFinger, at(-200, 0));
    EXPECT_EQ(take(), (Events{"left:press", "left:release"}));
    EXPECT_EQ(canvas->findChild("left"), nullptr);
}

TEST_F(PointerEvents, ListenerMayChangeTheTree) {
    // A press that hides the button and shows another in its place.
    Node* cover = button("cover", {-200, 0});
    cover->setActive(false);
    left->get<Button>()->onPress.add([&] {
        left->setActive(false);
        cover->setActive(true);
    });
    down(kFinger, at(-200, 0));
    up(kFinger, at(-200, 0));
    down(kFinger, at(-200, 0));
    up(kFinger, at(-200, 0));
    // The finger did not move, but what lies under it changed: that is an enter,
    // and lifting the finger leaves it again.
    EXPECT_EQ(take(), (Events{"left:press", "cover:enter", "cover:leave", "cover:press", "cover:release",
                              "cover:click"}));
}

TEST_F(PointerEvents, DirectCallsOnNodes) {
    input.pressNode(10, *left);
    input.pressNode(11, *right);
    input.releaseNode(10, *left);
    input.releaseNode(11, *right, false);
    input.click(*left);
    EXPECT_EQ(take(), (Events{"left:press", "right:press", "left:release", "left:click", "right:release",
                              "left:press", "left:release", "left:click"}));
    left->setActive(false);
    input.click(*left);
    EXPECT_EQ(take(), Events{});
}

TEST_F(PointerEvents, DirectPressThenRealSlide) {
    // A press made directly behaves as a finger on the node afterwards.
    input.pressNode(kFinger, *left);
    move(kFinger, at(0, 0));
    up(kFinger, at(0, 0));
    EXPECT_EQ(take(), (Events{"left:press", "left:leave", "right:enter", "left:release", "right:leave"}));
}
