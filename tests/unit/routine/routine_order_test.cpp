/*
 * Checks at which point of a frame a waiting routine resumes, and in which order when several are
 * due. Small coroutines append to a trace or bump a counter around their waits; the tests start
 * them under a node and then drive the passes, through the fixture's frame() or by calling the
 * resume methods directly. Comparing the trace with the pass markers pins down both the pass and
 * the order. The coroutines write through raw pointers, so the targets must outlive them.
 */
#include <string>

#include "routine_world.h"

using namespace tv;
using namespace tv::testing_routines;

namespace {

// The tag is taken by value because a coroutine keeps its parameters across suspensions, while a
// reference could dangle by the first resume.
Routine everyKind(Trace* out, std::string tag) {
    out->push_back(tag + " start");
    co_await nextPhysicsStep();
    out->push_back(tag + " step");
    co_await nextPhysicsStep();
    out->push_back(tag + " step again");
    co_await nextFrame();
    out->push_back(tag + " frame");
    co_await endOfFrame();
    out->push_back(tag + " end");
    // Awaited during the end-of-frame pass, so the earliest time pass that can resume it is the
    // next frame's.
    co_await wait(0);
    out->push_back(tag + " wait0");
    co_await wait(0.05f);
    out->push_back(tag + " waited");
}

// Counts before it waits, so the count is 1 as soon as the routine starts and grows by one per
// resume. It never ends by itself.
Routine counting(int* count, WaitFor (*next)()) {
    for (;;) {
        ++*count;
        co_await next();
    }
}

// Leaves *when untouched until the wait is over, so a test that sets it to -1 can read a negative
// value as "still waiting".
Routine resumedAt(double* when, const double* clock, float seconds) {
    co_await wait(seconds);
    *when = *clock;
}

Routine logsAfter(Trace* out, std::string tag, WaitFor w) {
    out->push_back(tag + " start");
    co_await w;
    out->push_back(tag + " resumed");
}

// Calls start() in the middle of the pass that resumed it. The new routine runs up to its own wait
// before start() returns, which puts "late start" inside that same pass.
Routine startsAnother(Routines* routines, Node* owner, Trace* out, WaitFor first, WaitFor second) {
    co_await first;
    out->push_back("parent resumed");
    routines->start(owner, "late", logsAfter(out, "late", second));
}

}  // namespace

TEST_F(RoutineWorld, KindsOfWaitsResumeAtTheirPointsOfTheFrameInStartOrder) {
    Node* owner = node("p8");
    routines.start(owner, "a", everyKind(&trace, "a"));
    routines.start(owner, "b", everyKind(&trace, "b"));
    // Two steps are needed: the second nextPhysicsStep() is awaited during the first step and must
    // hold until the next one.
    frame(2);  // t = 1/60
    frame(1);  // 2/60: wait(0) is due; wait(0.05) counts from here
    frame(0);
    frame(0);  // 4/60 < 2/60 + 0.05
    frame(0);  // 5/60 >= 2/60 + 0.05
    const Trace want = {
        "a start", "b start",
        "| step", "a step", "b step",
        "| step", "a step again", "b step again",
        "| time", "a frame", "b frame",
        "| end", "a end", "b end",
        "| step", "| time", "a wait0", "b wait0", "| end",
        "| time", "| end",
        "| time", "| end",
        "| time", "a waited", "b waited", "| end",
    };
    EXPECT_EQ(trace, want);
    // Routines that ran to their end are no longer counted.
    EXPECT_EQ(routines.count(), 0u);
}

TEST_F(RoutineWorld, EachPassResumesAWaitOnceEvenIfItWaitsForTheSameAgain) {
    struct Case {
        const char* kind;
        WaitFor (*next)();
        int afterStep, afterTime, afterEnd;  // count after each pass of one frame
    } cases[] = {
        {"physics step", nextPhysicsStep, 2, 2, 2},
        {"frame", nextFrame, 1, 2, 2},
        {"end of frame", endOfFrame, 1, 1, 2},
        {"wait(0)", [] { return wait(0); }, 1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh set for each case, because the counting loop never ends and would otherwise be
        // resumed in the next case too.
        Routines pass;
        Node* owner = node(c.kind);
        int count = 0;
        pass.start(owner, "loop", counting(&count, c.next));
        EXPECT_EQ(count, 1) << "runs at once up to its first wait";
        pass.resumePhysicsStep();
        EXPECT_EQ(count, c.afterStep);
        // At time 0 a renewed wait(0) is due again at once, so only the once-per-pass rule stops
        // the count at 2.
        pass.resumeTime(0);
        EXPECT_EQ(count, c.afterTime);
        pass.resumeEndOfFrame();
        EXPECT_EQ(count, c.afterEnd);
    }
}

TEST_F(RoutineWorld, WaitIsDueAtTheFirstFrameWhoseTimeReachesIt) {
    struct Case {
        float seconds;
        double dt;
        double want;
    } cases[] = {
        {0.1f, 1.0 / 60, 6.0 / 60},  // float 0.1 is a hair above 6/60
        {0.5f, 0.02, 0.5},
        {0.25f, 0.1, 0.3},           // between frames: the next one
        {0.05f, 1.0, 1.0},           // a long frame
        {0.0f, 0.5, 0.5},
        {-3.0f, 0.5, 0.5},           // a negative wait is a wait(0)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The clock goes back before the start, since the wait counts from its value at that
        // moment.
        time = 0;
        double when = -1;
        routines.start(node("w"), "", resumedAt(&when, &time, c.seconds));
        // Stops at the first frame that resumes the routine; the cap of 100 ends the loop if none
        // does. For 0.25 with dt 0.1 the frames fall at 0.1, 0.2 and 0.3, so it stops after three.
        for (int i = 0; i < 100 && when < 0; ++i) frame(0, c.dt);
        // The tolerance covers rounding from adding dt repeatedly. It is far smaller than a frame,
        // so resuming one frame late still fails.
        EXPECT_NEAR(when, c.want, 1e-9);
    }
}

TEST_F(RoutineWorld, WaitCountsFromTheClockAtTheMomentItIsAwaited) {
    // No time pass has run yet, so the 10 can only come from the clock function: due at 10 + 0.5,
    // still waiting at 10.25.
    time = 10;
    double when = -1;
    routines.start(node("late"), "", resumedAt(&when, &time, 0.5f));
    frame(0, 0.25);
    EXPECT_LT(when, 0);
    frame(0, 0.25);
    EXPECT_DOUBLE_EQ(when, 10.5);
}

TEST(Routines, WithoutAClockWaitsCountFromTheLastTimePass) {
    Scene scene;
    Node* owner = scene.root().addChild(Node::create("n"));
    Routines routines;
    // Sets the base for the wait below: 4.0 + 1.0 is due at 5.0, so the pass at 4.9 leaves it
    // waiting.
    routines.resumeTime(4.0);
    double when = -1;
    // The routines know nothing of this variable. resumedAt reads it on resuming, so it has to be
    // set before each pass.
    double clock = 0;
    routines.start(owner, "", resumedAt(&when, &clock, 1.0f));
    clock = 4.9;
    routines.resumeTime(clock);
    EXPECT_LT(when, 0);
    clock = 5.0;
    routines.resumeTime(clock);
    EXPECT_DOUBLE_EQ(when, 5.0);
}

TEST_F(RoutineWorld, RoutinesStartedDuringAPassFirstResumeInALaterPass) {
    struct Case {
        const char* name;
        // The parent's wait and the late routine's wait end in the same kind of pass, so a pass
        // that picked up new arrivals would log "late resumed" one frame early.
        WaitFor first, second;
        Trace want;
    } cases[] = {
        {"time pass",
         wait(0), nextFrame(),
         {"| step", "| time", "parent resumed", "late start", "| end", "| step", "| time", "late resumed", "| end"}},
        {"physics pass",
         nextPhysicsStep(), nextPhysicsStep(),
         {"| step", "parent resumed", "late start", "| time", "| end", "| step", "late resumed", "| time", "| end"}},
        {"end of frame",
         endOfFrame(), endOfFrame(),
         {"| step", "| time", "| end", "parent resumed", "late start", "| step", "| time", "| end", "late resumed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trace and the routines are shared by the cases. Both routines finish within the two
        // frames, so clearing the trace is enough.
        trace.clear();
        Node* owner = node(c.name);
        routines.start(owner, "parent", startsAnother(&routines, owner, &trace, c.first, c.second));
        frame();
        frame();
        EXPECT_EQ(trace, c.want);
    }
}

namespace {

// Runs a time pass from inside the time pass that resumed it.
Routine drivesAPass(Routines* routines, const double* clock) {
    co_await nextFrame();
    routines->resumeTime(*clock);
}

}  // namespace

TEST_F(RoutineWorld, ANestedPassDoesNotResumeARoutineASecondTime) {
    Node* owner = node("n");
    int count = 0;
    // The driver has to start first: it then resumes first, and its nested pass reaches the loop
    // before the outer pass does. By then the loop waits for a frame again, and the outer pass
    // must leave it alone.
    routines.start(owner, "driver", drivesAPass(&routines, &time));
    routines.start(owner, "loop", counting(&count, nextFrame));
    frame();
    EXPECT_EQ(count, 2) << "resumed once, by the nested pass";
    // The driver has ended, so this is a plain pass; the loop must be resumable again after the
    // nested one.
    frame();
    EXPECT_EQ(count, 3);
}
