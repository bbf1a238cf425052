/*
 * Tests how coroutine routines end: by name, with their owner node, through an exception, or with
 * the Routines object that holds them. Small coroutines loop over waits and leave marks in a
 * trace, or flip a flag when their frame is released. The fixture's frame adds its own marks to
 * that trace, so a test can tell in which phase of a frame a routine ran. Starting a routine runs
 * it at once up to its first wait, and several of the expected values rest on this.
 */
#include <stdexcept>
#include <string>

#include "routine_world.h"

using namespace tv;
using namespace tv::testing_routines;

namespace {

Routine guarded(bool* alive, int* resumes, WaitFor each) {
    // A local of the coroutine, so it is destroyed together with the frame. That is how a test
    // sees that a dropped routine was released and not merely left suspended.
    FrameAlive guard(alive);
    // The loop has no exit, so this routine ends only when something else drops it.
    for (;;) {
        co_await each;
        ++*resumes;
    }
}

// The name is taken by value: it is copied into the coroutine frame, while a reference could
// dangle after the first wait.
Routine stopsByName(Routines* routines, Node* owner, std::string victim, Trace* out) {
    co_await nextFrame();
    routines->stop(owner, victim);
    // Still runs when the routine has just stopped itself, because the frame is kept until its
    // next wait.
    out->push_back("stopped " + victim);
    co_await nextFrame();
    out->push_back("stopper resumed");
}

Routine tagged(Trace* out, std::string tag) {
    for (;;) {
        co_await nextFrame();
        out->push_back(tag);
    }
}

Routine destroysItsNode(Scene* scene, Node* owner, bool* alive, Trace* out) {
    FrameAlive guard(alive);
    co_await nextFrame();
    scene->destroyNow(owner);
    out->push_back("destroyed");
    co_await nextFrame();
    // The trace must not contain this mark, as the wait above is where the routine is dropped.
    out->push_back("resumed after destroy");
}

Routine throwsAfter(Trace* out, int waits) {
    // With waits at 0 the body never suspends and throws while it is being started.
    for (int i = 0; i < waits; ++i) co_await nextFrame();
    out->push_back("throwing");
    throw std::runtime_error("bad sprite");
}

Routine throwsAnInt() {
    co_await nextFrame();
    // Not a std::exception, so there is no message to take from it.
    throw 7;
}

}  // namespace

TEST_F(RoutineWorld, DestroyedOwnerDropsItsRoutinesMidWait) {
    struct Case {
        const char* how;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*destroy)(Scene&, Node*);
    } cases[] = {
        {"at end of frame", [](Scene& s, Node* n) { s.destroy(n); }},
        {"now", [](Scene& s, Node* n) { s.destroyNow(n); }},
        {"with its parent", [](Scene& s, Node* n) { s.destroy(n->parent()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Node* parent = node("parent");
        Node* owner = parent->addChild(Node::create("owner"));
        Node* bystander = node("bystander");
        bool alive = false, otherAlive = false;
        int resumes = 0, otherResumes = 0;
        routines.start(owner, "fly", guarded(&alive, &resumes, nextFrame()));
        routines.start(bystander, "fly", guarded(&otherAlive, &otherResumes, nextFrame()));
        frame();
        ASSERT_EQ(resumes, 1);
        c.destroy(scene, owner);
        // Holds right after the call, even where the node itself is removed later, at the end of
        // the frame. The one routine still counted belongs to the bystander.
        EXPECT_FALSE(routines.isRunning(owner, "fly"));
        EXPECT_EQ(routines.count(), 1u);
        frame();
        frame();
        EXPECT_EQ(resumes, 1);
        EXPECT_FALSE(alive) << "the frame is released";
        // One resume before the destruction and two after it, so the other node's routine missed
        // no frame.
        EXPECT_EQ(otherResumes, 3);
        EXPECT_TRUE(routines.isRunning(bystander, "fly"));
        // The fixture is shared by all three cases, and a leftover routine would upset the count
        // in the next one.
        routines.stopAll(bystander);
    }
}

TEST_F(RoutineWorld, StopByNameStopsEveryRoutineOfThatNameOnThatNodeOnly) {
    Node* a = node("a");
    Node* b = node("b");
    bool alive[4];
    int resumes[4] = {};
    routines.start(a, "shoot", guarded(&alive[0], &resumes[0], nextFrame()));
    // A second routine with the same name and node is allowed and doesn't replace the first. It
    // waits in another way, and stop has to find it all the same.
    routines.start(a, "shoot", guarded(&alive[1], &resumes[1], wait(0)));
    routines.start(a, "walk", guarded(&alive[2], &resumes[2], nextFrame()));
    routines.start(b, "shoot", guarded(&alive[3], &resumes[3], nextFrame()));
    routines.stop(a, "shoot");
    // Both frames are released inside stop, before another frame runs.
    EXPECT_FALSE(alive[0]);
    EXPECT_FALSE(alive[1]);
    frame();
    // The two stopped routines never get past their first wait; the other two resume once.
    const int want[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(resumes[i], want[i]) << i;
    EXPECT_FALSE(routines.isRunning(a, "shoot"));
    EXPECT_TRUE(routines.isRunning(a, "walk"));
    EXPECT_TRUE(routines.isRunning(b, "shoot"));
    EXPECT_FALSE(routines.isRunning(b, "walk"));
    EXPECT_EQ(routines.count(), 2u);

    routines.stopAll(a);
    EXPECT_FALSE(alive[2]);
    EXPECT_TRUE(alive[3]);
    EXPECT_EQ(routines.count(), 1u);
}

TEST_F(RoutineWorld, ARoutineStopsItselfOrALaterOneOfTheSamePass) {
    struct Case {
        const char* victim;
        Trace want;
    } cases[] = {
        // Stopping itself takes hold at its next wait.
        {"stopper", {"| step", "| time", "victim", "stopped stopper", "after", "| end",
                     "| step", "| time", "victim", "after", "| end"}},
        {"after", {"| step", "| time", "victim", "stopped after", "| end",
                   "| step", "| time", "victim", "stopper resumed", "| end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.victim);
        trace.clear();
        Node* owner = node("n");
        // Routines resume in the order they were started. The stopper therefore runs after the
        // victim and before the last one, which must lose its turn in the very pass in which it is
        // stopped.
        routines.start(owner, "victim", tagged(&trace, "victim"));
        routines.start(owner, "stopper", stopsByName(&routines, owner, c.victim, &trace));
        routines.start(owner, "after", tagged(&trace, "after"));
        frame();
        frame();
        EXPECT_EQ(trace, c.want);
        EXPECT_FALSE(routines.isRunning(owner, c.victim));
        // Clears whatever still loops on this node, or it would write into the trace of the next
        // case.
        routines.stopAll(owner);
    }
}

TEST_F(RoutineWorld, ARoutineMayDestroyItsOwnNode) {
    Node* owner = node("p10");
    bool alive = false;
    routines.start(owner, "hell", destroysItsNode(&scene, owner, &alive, &trace));
    frame();
    frame();
    // The mark after destroyNow shows that the routine ran on to its next wait although its node
    // was gone. The second frame then holds no mark of it.
    EXPECT_EQ(trace, (Trace{"| step", "| time", "destroyed", "| end", "| step", "| time", "| end"}));
    EXPECT_FALSE(alive);
    EXPECT_EQ(routines.count(), 0u);
}

TEST_F(RoutineWorld, AnErrorInARoutineIsLoggedWithItsNameAndDropsIt) {
    const auto seq = logger().nextSeq();
    Node* owner = node("p3");
    routines.start(owner, "sword_3", throwsAfter(&trace, 0));
    routines.start(owner, "man_3", throwsAfter(&trace, 1));
    routines.start(owner, "odd", throwsAnInt());
    routines.start(owner, "calm", tagged(&trace, "calm"));
    // The first routine has already thrown inside start and isn't counted; the other three wait
    // for the first frame.
    EXPECT_EQ(routines.count(), 3u);
    frame();
    frame();
    // The first mark comes before any phase of a frame, from the routine that throws at once. Two
    // more fail in the first frame, and neither keeps the calm one from running after them or in
    // the second frame.
    EXPECT_EQ(trace, (Trace{"throwing", "| step", "| time", "throwing", "calm", "| end",
                            "| step", "| time", "calm", "| end"}));
    EXPECT_EQ(errorsSince(seq), (std::vector<std::string>{
                                    "routine \"sword_3\" of \"p3\" stopped by an error: bad sprite",
                                    "routine \"man_3\" of \"p3\" stopped by an error: bad sprite",
                                    "routine \"odd\" of \"p3\" stopped by an error: unknown exception",
                                }));
    EXPECT_EQ(routines.count(), 1u);
    EXPECT_TRUE(routines.isRunning(owner, "calm"));
}

TEST_F(RoutineWorld, NothingRunsWithoutALiveOwner) {
    const auto seq = logger().nextSeq();
    Node* gone = node("gone");
    // The pointer is still passed to start below, which must refuse a node that is already marked
    // for destruction.
    scene.destroy(gone);
    bool alive = false;
    int resumes = 0;
    routines.start(nullptr, "orphan", guarded(&alive, &resumes, nextFrame()));
    routines.start(gone, "late", guarded(&alive, &resumes, nextFrame()));
    // A default Routine holds no coroutine. Its node is alive, so this is reported as a different
    // error from the two above.
    routines.start(node("n"), "empty", Routine{});
    frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(routines.count(), 0u);
    EXPECT_EQ(errorsSince(seq), (std::vector<std::string>{
                                    "routine \"orphan\" not started: its node is gone",
                                    "routine \"late\" not started: its node is gone",
                                    "routine \"empty\": nothing to start",
                                }));
}

TEST(Routines, ReleaseSuspendedFramesWhenDestroyed) {
    Scene scene;
    Node* owner = scene.root().addChild(Node::create("n"));
    // Declared outside the scope below, because the guards write to these flags while the routines
    // are being destroyed.
    bool alive[3];
    int resumes = 0;
    {
        Routines routines;
        // One routine for each of three kinds of wait, so none of them may keep its frame when the
        // holder goes. The owner outlives the holder, so the release can't come from the node.
        routines.start(owner, "a", guarded(&alive[0], &resumes, nextFrame()));
        routines.start(owner, "b", guarded(&alive[1], &resumes, endOfFrame()));
        routines.start(owner, "c", guarded(&alive[2], &resumes, wait(100)));
        for (bool a : alive) EXPECT_TRUE(a);
    }
    for (bool a : alive) EXPECT_FALSE(a);
}
