/*
 * Checks the physics-step clock, the wall clock and the random generator, each test on local
 * objects with fixed inputs.
 */
#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/wall_clock.h"

using namespace tv;

TEST(GameClock, OwesWholePhysicsStepsAndCarriesTheRest) {
    GameClock c;
    int steps = 0;
    for (int i = 0; i < 60; ++i) steps += c.advance(1.0f / 60);
    EXPECT_EQ(steps, 50) << "one second of 1/60 frames owes exactly 50 steps of 0.02";
    EXPECT_NEAR(c.time(), 1.0, 1e-6);
    EXPECT_EQ(c.frame(), 60u);
    // Half a step is only carried over; the second 0.01 completes the 0.02 and owes the step.
    EXPECT_EQ(c.advance(0.01f), 0);
    EXPECT_EQ(c.advance(0.01f), 1);
    EXPECT_EQ(c.advance(-1), 0) << "time never runs backwards";
}

TEST(WallClockTest, PinnedClockMovesOnlyWithTheOffset) {
    WallClock w;
    w.pin(1'800'000'000);
    EXPECT_EQ(w.now(), 1'800'000'000);
    w.advance(180.5);
    // now() counts whole seconds, so the half of 180.5 does not show.
    EXPECT_EQ(w.now(), 1'800'000'180);
    const auto before = w.local();
    w.advance(3600);
    const auto after = w.local();
    // Adding 24 keeps the difference right across midnight: from 23 to 0 gives (0 - 23 + 24) % 24
    // = 1.
    EXPECT_EQ((after.hour - before.hour + 24) % 24, 1);
}

TEST(RandomTest, HalfOpenIntegerRangesAndRepeatableSeeds) {
    Random a(7), b(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int r = a.range(50, 100);
        ASSERT_GE(r, 50);
        ASSERT_LT(r, 100);
        sawMin |= r == 50;
        sawMax |= r == 99;
        EXPECT_EQ(r, b.range(50, 100));
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(a.range(3, 3), 3);
}
