/*
 * Tests named periodic calls tied to a scene node. The fixture holds a hand-driven clock that
 * Repeaters reads when a repeat is added, and the same time is passed to update, which makes the
 * calls that have come due. Callbacks write tags or times into lists, so both the order and the
 * moment of each call can be checked. The cases cover catching up after a long frame, cancelling
 * and destroying from inside a callback, and refused input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/routine/repeaters.h"
#include "platform/scene/scene.h"

using namespace tv;

namespace {

class RepeaterWorld : public ::testing::Test {
protected:
    Node* node(const std::string& name) { return scene.root().addChild(Node::create(name)); }

    // Continues from the current time in steps of dt. The small slack keeps the last step when the
    // sum drifts, since adding 0.1 thirty times doesn't give exactly 3.
    void runTo(double end, double dt) {
        while (time + dt <= end + 1e-9) {
            // The clock moves first, so a callback that reads it sees the same time as the update.
            time += dt;
            repeaters.update(time);
        }
    }

    std::function<void()> record(std::string tag) {
        // The tag is copied into the callback, which may run long after record has returned.
        return [this, tag] { calls.push_back(tag); };
    }

    std::function<void()> stamp() {
        return [this] { times.push_back(time); };
    }

    Scene scene;
    double time = 0;
    std::vector<std::string> calls;
    std::vector<double> times;
    // Declared last, so it is destroyed first, while the scene and the clock value it refers to
    // still exist.
    Repeaters repeaters{[this] { return time; }};
};

}  // namespace

TEST_F(RepeaterWorld, FirstDelayThenEveryIntervalAtTheUpdateThatReachesIt) {
    // Due times stay on a fixed grid and don't shift with the update that served them: in the
    // second case the first call comes at 0.1, but the next at 1.0 rather than 1.1. In the last
    // case 0.1f is slightly more than 0.1 as a double, so an exact comparison could miss the sixth
    // step of 1/60.
    struct Case {
        float firstDelay, interval;
        double dt;
        std::vector<double> want;  // update times that made a call, up to t = 3
    } cases[] = {
        {0.5f, 1.0f, 0.1, {0.5, 1.5, 2.5}},
        {0.0f, 1.0f, 0.1, {0.1, 1.0, 2.0, 3.0}},  // no delay: the next update
        {1.0f, 0.75f, 0.5, {1.0, 2.0, 2.5}},  // due 1, 1.75, 2.5, 3.25: a call lands on the next update
        {0.1f, 1.0f, 1.0 / 60, {0.1, 1.1, 2.1}},   // float seconds do not miss their frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firstDelay << " / " << c.interval);
        // The clock goes back to 0 for each case, so the new repeat must count from the clock and
        // not from the last update at about 3.
        time = 0;
        times.clear();
        Node* owner = node("tick");
        repeaters.repeat(owner, "tick", c.firstDelay, c.interval, stamp());
        runTo(3.0, c.dt);
        ASSERT_EQ(times.size(), c.want.size());
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.want[i], 1e-6) << i;
        // An empty name cancels all repeats of the owner; otherwise this case would go on stamping
        // times into the next.
        repeaters.cancel(owner, "");
    }
}

TEST_F(RepeaterWorld, ALongFrameRunsTheMissedPeriodsInTimeOrder) {
    Node* owner = node("m0");
    repeaters.repeat(owner, "a", 0.0f, 0.5f, record("a"));
    repeaters.repeat(owner, "b", 0.25f, 1.0f, record("b"));
    repeaters.repeat(owner, "c", 0.5f, 0.5f, record("c"));
    time = 1.3;
    repeaters.update(time);
    // due a 0, 0.5, 1.0; b 0.25, 1.25; c 0.5, 1.0: ties keep the order of repeat()
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "c", "a", "c", "b"}));
    calls.clear();
    // The next calls are due at 1.5 for a and c and at 2.25 for b, so nothing may happen here.
    time = 1.4;
    repeaters.update(time);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RepeaterWorld, CancelInsideTheCallbackStopsEvenTheMissedPeriods) {
    Node* owner = node("timer");
    Node* other = node("other");
    int ticks = 0, otherTicks = 0;
    repeaters.repeat(owner, "timeCount_l4", 0.0f, 1.0f, [&] {
        if (++ticks == 2) repeaters.cancel(owner, "timeCount_l4");
    });
    // Runs after the first tick, as both are due at 0 and this one was added later. It removes
    // both of the owner's repeats, while the other node's repeat of the same name goes on from 0
    // to 10, which makes 11 calls.
    repeaters.repeat(owner, "blink", 0.0f, 1.0f, [&] { repeaters.cancel(owner, ""); });
    repeaters.repeat(other, "blink", 0.0f, 1.0f, [&] { ++otherTicks; });
    time = 10;
    repeaters.update(time);
    EXPECT_EQ(ticks, 1) << "cancelled with the rest of the owner's on the first blink";
    EXPECT_EQ(otherTicks, 11);
    EXPECT_FALSE(repeaters.isRepeating(owner, "timeCount_l4"));
    EXPECT_FALSE(repeaters.isRepeating(owner, "blink"));
    EXPECT_TRUE(repeaters.isRepeating(other, "blink"));

    // A cancelled name can be used again. The count goes on from 1, so the calls due at 10 and 11
    // bring it to 3, and the cancel drops the periods from 12 to 20 within the same update.
    repeaters.repeat(owner, "timeCount_l4", 0.0f, 1.0f, [&] {
        if (++ticks == 3) repeaters.cancel(owner, "timeCount_l4");
    });
    time = 20;
    repeaters.update(time);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RepeaterWorld, ADestroyedOwnerIsNeverCalledAgain) {
    Node* owner = node("shooter");
    Node* selfDestroying = node("bug");
    int shots = 0, bugs = 0;
    repeaters.repeat(owner, "shootBian_l5", 0.0f, 1.0f, [&] { ++shots; });
    repeaters.repeat(selfDestroying, "showBug_l2", 0.0f, 1.0f, [&] {
        ++bugs;
        // The node goes away while its own callback is running, so the update must not touch it
        // afterwards.
        scene.destroyNow(selfDestroying);
    });
    runTo(1.0, 0.5);
    // The calls due at 0 and 1 are made by the updates at 0.5 and 1.0.
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(bugs, 1);
    scene.destroy(owner);
    // The repeat counts as ended right after destroy, without waiting for another update.
    EXPECT_FALSE(repeaters.isRepeating(owner, "shootBian_l5"));
    time = 5;
    repeaters.update(time);
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(bugs, 1);
}

TEST_F(RepeaterWorld, ARepeatAddedDuringAnUpdateWaitsForTheNextOne) {
    Node* owner = node("n");
    repeaters.repeat(owner, "spawner", 0.0f, 1.0f, [&] {
        calls.push_back("spawner");
        // With no delay this is already due at 0.5, yet it must wait for the next update;
        // otherwise a callback that keeps adding repeats could hold one update forever. The
        // interval of 100 keeps it to one call.
        repeaters.repeat(owner, "spawned", 0.0f, 100.0f, record("spawned"));
    });
    time = 0.5;
    repeaters.update(time);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner"}));
    time = 0.6;
    repeaters.update(time);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner", "spawned"}));
}

TEST_F(RepeaterWorld, BadRepeatsAreRefusedAndFailingCallsDropped) {
    const auto seq = logger().nextSeq();
    Node* owner = node("n");
    Node* gone = node("gone");
    scene.destroy(gone);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    repeaters.repeat(owner, "zero", 0.0f, 0.0f, record("zero"));
    repeaters.repeat(owner, "negative", 0.0f, -1.0f, record("negative"));
    // Each comparison with NaN is false, so a check for zero or less would let it through; the
    // test has to be that the interval is above 0.
    repeaters.repeat(owner, "nan", 0.0f, nan, record("nan"));
    repeaters.repeat(owner, "none", 0.0f, 1.0f, nullptr);
    repeaters.repeat(gone, "late", 0.0f, 1.0f, record("late"));
    repeaters.repeat(nullptr, "orphan", 0.0f, 1.0f, record("orphan"));
    repeaters.repeat(owner, "throws", 0.0f, 1.0f, [] { throw std::runtime_error("no m0"); });
    repeaters.repeat(owner, "fine", 0.0f, 1.0f, record("fine"));
    // Calls are due at 0, 1 and 2. The one that throws is dropped at its first, so it logs one
    // error and doesn't keep the other repeat from its three calls.
    time = 2;
    repeaters.update(time);
    EXPECT_EQ(calls, (std::vector<std::string>{"fine", "fine", "fine"}));
    EXPECT_FALSE(repeaters.isRepeating(owner, "throws"));
    std::vector<std::string> errors;
    for (const auto& line : logger().since(seq)) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "repeat \"zero\": the interval must be above 0, got 0.000000",
                          "repeat \"negative\": the interval must be above 0, got -1.000000",
                          "repeat \"nan\": the interval must be above 0, got nan",
                          "repeat \"none\": nothing to call",
                          "repeat \"late\" not started: its node is gone",
                          "repeat \"orphan\" not started: its node is gone",
                          "repeat \"throws\" stopped by an error: no m0",
                      }));
}

TEST(Repeaters, WithoutAClockDelaysCountFromTheLastUpdate) {
    Scene scene;
    Node* owner = scene.root().addChild(Node::create("n"));
    Repeaters repeaters;
    // With no clock given, the last update is the base: 7 plus a delay of 1 makes the first call
    // due at 8.
    repeaters.update(7.0);
    int calls = 0;
    repeaters.repeat(owner, "r", 1.0f, 1.0f, [&] { ++calls; });
    repeaters.update(7.9);
    EXPECT_EQ(calls, 0);
    repeaters.update(8.0);
    EXPECT_EQ(calls, 1);
}
