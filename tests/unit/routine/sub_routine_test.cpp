/*
 * Checks routines that co_await other routines: where the inner one runs, how its exception
 * travels, and what is released when the outer one is stopped. Only the outermost routine is
 * handed to start(), and the inner ones hang on the co_await of their caller. The tests read the
 * outcome from the trace, the log and flags cleared by guards in the coroutine frames.
 */
#include <stdexcept>
#include <string>

#include "routine_world.h"

using namespace tv;
using namespace tv::testing_routines;

namespace {

// With 0 frames it runs to its end without suspending, so the caller goes on within the same pass.
Routine steps(Trace* out, std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        out->push_back(tag + " frame");
    }
    out->push_back(tag + " done");
}

Routine physicsThenEnd(Trace* out) {
    co_await nextPhysicsStep();
    out->push_back("inner step");
    co_await steps(out, "innermost", 1);
    co_await endOfFrame();
    out->push_back("inner end");
}

Routine outer(Trace* out) {
    out->push_back("outer start");
    co_await steps(out, "quick", 0);
    out->push_back("outer after quick");
    co_await physicsThenEnd(out);
    out->push_back("outer after inner");
    // A routine held in a variable and moved into the co_await behaves like one awaited straight
    // from the call.
    Routine later = steps(out, "held", 1);
    co_await std::move(later);
    out->push_back("outer done");
}

// Throws only after a wait, so the error arises in a time pass and not inside start().
Routine failing(Trace* out) {
    co_await nextFrame();
    out->push_back("child throwing");
    throw std::runtime_error("no such node lau4");
}

Routine catches(Trace* out) {
    try {
        // The child's exception comes out of this co_await. The next wait stands after the block
        // because C++ allows no co_await in a catch handler.
        co_await failing(out);
    } catch (const std::exception& e) {
        out->push_back(std::string("caught ") + e.what());
    }
    co_await nextFrame();
    out->push_back("parent goes on");
}

Routine lets(Trace* out) {
    co_await failing(out);
    out->push_back("never");
}

// The guard lives in the coroutine frame, so its flag clears only when that frame is destroyed;
// the loop itself never ends.
Routine guardedChild(bool* alive) {
    FrameAlive guard(alive);
    for (;;) co_await nextFrame();
}

Routine guardedParent(bool* parentAlive, bool* childAlive) {
    FrameAlive guard(parentAlive);
    co_await guardedChild(childAlive);
}

}  // namespace

TEST_F(RoutineWorld, SubRoutinesRunInsideTheirCallerAndWaitWithIt) {
    routines.start(node("n"), "outer", outer(&trace));
    // One frame carries the chain through all three passes, as each inner wait decides where the
    // whole chain resumes.
    frame();
    frame();
    frame();
    const Trace want = {
        "outer start", "quick done", "outer after quick",
        "| step", "inner step", "| time", "innermost frame", "innermost done", "| end", "inner end",
        "outer after inner",
        "| step", "| time", "held frame", "held done", "outer done", "| end",
        "| step", "| time", "| end",
    };
    EXPECT_EQ(trace, want);
    EXPECT_EQ(routines.count(), 0u);
}

TEST_F(RoutineWorld, ASubRoutineErrorReachesItsCaller) {
    // Taken before the start so that only errors logged by this test are compared.
    const auto seq = logger().nextSeq();
    Node* owner = node("lau");
    routines.start(owner, "catches", catches(&trace));
    routines.start(owner, "lets", lets(&trace));
    frame();
    frame();
    EXPECT_EQ(trace, (Trace{"| step", "| time", "child throwing", "caught no such node lau4", "child throwing",
                            "| end", "| step", "| time", "parent goes on", "| end"}));
    // The caught error leaves no line. The one that escapes is reported under the name and owner
    // of the started routine, not of the child that threw.
    EXPECT_EQ(errorsSince(seq),
              (std::vector<std::string>{"routine \"lets\" of \"lau\" stopped by an error: no such node lau4"}));
}

TEST_F(RoutineWorld, StoppingTheCallerReleasesTheSubRoutineItWaitsOn) {
    Node* owner = node("n");
    bool parentAlive = false, childAlive = false;
    routines.start(owner, "parent", guardedParent(&parentAlive, &childAlive));
    frame();
    ASSERT_TRUE(parentAlive);
    ASSERT_TRUE(childAlive);
    EXPECT_TRUE(routines.isRunning(owner, "parent"));
    // No frame runs between this call and the checks, so both coroutine frames must be released by
    // the time stop() returns.
    routines.stop(owner, "parent");
    EXPECT_FALSE(childAlive);
    EXPECT_FALSE(parentAlive);
}
