/*
 * Follows pointers from press to release and checks what the input object reports meanwhile: how
 * many are held, how far they moved this frame and which node is dragged. The fixture's down, move
 * and up send events for a pointer id, while pressNode and releaseNode act on a node directly,
 * without a screen position. Motion gathers until beginFrame, which resets it and the dragged node
 * but keeps the held pointers. The last test uses take, which returns the events so far and
 * empties the list.
 */
#include "ui_fixture.h"

using namespace tv;
using tv::testing::Events;
using tv::testing::UiTest;

using tv::testing::kFinger;
using tv::testing::kMouse;
using tv::testing::kThumb;

class Drag : public UiTest {
protected:
    // The button reaches 150 to each side and 50 up and down from the centre, so at(0, 0) hits it
    // and at(200, 200) does not.
    Drag() { entry = button("entry", {0, 0}, {300, 100}); }
    Node* entry;
};

TEST_F(Drag, HeldPointerMotionSumsOverTheFrameAndEndsWithIt) {
    down(kFinger, at(0, 0));
    EXPECT_EQ(input.pointersDown(), 1);
    EXPECT_EQ(input.pointerMotion(), Vec2{}) << "a press alone is no motion";
    EXPECT_EQ(input.dragged(), nullptr);

    move(kFinger, at(5, 10));
    move(kFinger, at(8, 30));  // screen y runs down
    // The two moves add up to 8 across and 30 up. Since at counts y upward and motion is in screen
    // pixels, the 30 becomes -30.
    EXPECT_EQ(input.pointerMotion(), (Vec2{8, -30}));
    EXPECT_EQ(input.dragged(), entry);

    input.beginFrame();
    EXPECT_EQ(input.pointerMotion(), Vec2{});
    EXPECT_EQ(input.dragged(), nullptr) << "a pointer that rests this frame drags nothing";
    ASSERT_EQ(input.heldPointers().size(), 1u);
    const HeldPointer held = input.heldPointers()[0];
    // The start stays at the press point while the position follows the moves, and both outlast
    // the new frame.
    EXPECT_EQ(held.start, at(0, 0));
    EXPECT_EQ(held.position, at(8, 30));

    move(kFinger, at(200, 200));  // far off the entry: still its drag
    EXPECT_EQ(input.dragged(), entry);
    up(kFinger, at(200, 200));
    EXPECT_EQ(input.pointersDown(), 0);
    EXPECT_EQ(input.dragged(), nullptr);
}

TEST_F(Drag, HoveringMouseIsNoDragButAHeldOneIs) {
    move(kMouse, at(-100, 0));
    move(kMouse, at(0, 0));
    EXPECT_EQ(input.pointersDown(), 0);
    EXPECT_EQ(input.pointerMotion(), Vec2{});

    down(kMouse, at(0, 0));
    move(kMouse, at(0, 40));
    EXPECT_EQ(input.pointersDown(), 1);
    EXPECT_EQ(input.pointerMotion(), (Vec2{0, -40}));
    up(kMouse, at(0, 40));
    // Starts a new frame so that the motion of the finished drag is dropped and the zero below
    // speaks for the hovering alone.
    input.beginFrame();
    move(kMouse, at(0, 0));
    EXPECT_EQ(input.pointersDown(), 0);
    EXPECT_EQ(input.pointerMotion(), Vec2{});
}

TEST_F(Drag, EveryHeldPointerCountsAndTheLastMoverIsReported) {
    Node* other = button("other", {0, -200});
    down(kFinger, at(0, 0));
    down(kThumb, at(0, -200));
    input.pressNode(10, *other);  // a held on-screen button is a touch too
    EXPECT_EQ(input.pointersDown(), 3);
    move(kFinger, at(10, 0));
    move(kThumb, at(0, -190));
    // The finger's (10, 0) is not added in: motions of different pointers are not summed.
    EXPECT_EQ(input.pointerMotion(), (Vec2{0, -10})) << "the thumb moved last, 10 pixels up";
    EXPECT_EQ(input.dragged(), other);
    input.releaseNode(10, *other, false);
    EXPECT_EQ(input.pointersDown(), 2);
}

TEST_F(Drag, DirectPressIsLocatedByItsFirstMove) {
    // A direct press has no screen point, so the first move merely sets one. The second is
    // measured from there: 25 up gives -25.
    input.pressNode(kFinger, *entry);
    ASSERT_EQ(input.heldPointers().size(), 1u);
    EXPECT_FALSE(input.heldPointers()[0].located);
    move(kFinger, at(0, 0));
    EXPECT_TRUE(input.heldPointers()[0].located);
    EXPECT_EQ(input.pointerMotion(), Vec2{}) << "no jump from an unknown point";
    move(kFinger, at(0, 25));
    EXPECT_EQ(input.pointerMotion(), (Vec2{0, -25}));
}

TEST_F(Drag, CancelledClickStillReleasesAndTheNextPressClicksAgain) {
    for (int id : {kMouse, kFinger}) {
        SCOPED_TRACE(id);
        // Moving onto the button can itself raise events for a mouse, so take discards them before
        // the press under test.
        move(id, at(0, 0));  // the mouse comes over the entry first
        take();
        down(id, at(0, 0));
        move(id, at(0, 30));
        // Cancels the click of the current press alone: the release is still delivered, and the
        // next press clicks as usual.
        input.cancelClick(id);
        up(id, at(0, 0));  // back on the entry: still no click
        EXPECT_EQ(take(), (Events{"entry:press", "entry:release"}));
        down(id, at(0, 0));
        up(id, at(0, 0));
        EXPECT_EQ(take(), (Events{"entry:press", "entry:release", "entry:click"}));
        // Leaves the button and empties the list, so the next pointer id starts from the same
        // state.
        move(id, at(400, 300));
        take();
    }
    input.pressNode(kThumb, *entry);
    input.cancelClick(kThumb);
    input.releaseNode(kThumb, *entry);
    EXPECT_EQ(take(), (Events{"entry:press", "entry:release"}));
    // Must not be remembered either: the press that follows with the same id still has to click.
    input.cancelClick(kThumb);  // not held: nothing to cancel
    down(kThumb, at(0, 0));
    up(kThumb, at(0, 0));
    EXPECT_EQ(take(), (Events{"entry:press", "entry:release", "entry:click"}));
}
