/*
 * Checks when tweens start, move, loop, pause and finish. A test makes tweens on the fixture's
 * node, chains their settings before the first update, then passes time by hand through
 * engine.update. What happened is read back from the node's position, from local counters or from
 * the fixture's events list, whose order matters. Steps of 0.25 and 0.5 s are exact in binary
 * floats, so many results can be compared with plain equality.
 */
#include "tween_fixture.h"

namespace tv {
namespace {

using Timing = TweenTest;

TEST_F(Timing, NothingHappensInsideTheCallThatMakesATween) {
    node->localPosition = {1, 0};
    auto t = engine.localMoveX(node, 5, 0);
    // Attaching callbacks after the call is early enough even for this 0-second tween, because
    // nothing runs before the next update.
    t->onStart(say("start")).onUpdate(say("update")).onComplete(say("complete"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(node->localPosition.x, 1);
    EXPECT_EQ(engine.activeCount(), 1u);

    engine.update(0);  // even a frame without time runs a 0-second tween to its end
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete"}));
    EXPECT_EQ(node->localPosition.x, 5);
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST_F(Timing, StartValuesAreTakenAtTheFirstUpdateAfterTheDelay) {
    auto t = engine.localMoveX(node, 1, 1);
    // Relative makes the target start + 1. The start is read as 10, not 0 or 5, so the move runs
    // from 10 to 11 and is at 10.5 halfway.
    t->setRelative().setDelay(1).setEase(Ease::Linear);
    node->localPosition.x = 5;  // after the call, before the first update
    engine.update(0.5f);
    node->localPosition.x = 10;  // still within the delay
    engine.update(0.5f);
    EXPECT_EQ(node->localPosition.x, 10);
    engine.update(0.5f);
    EXPECT_FLOAT_EQ(node->localPosition.x, 10.5f);
    engine.update(0.5f);
    EXPECT_EQ(node->localPosition.x, 11);
}

TEST_F(Timing, TheTimedCallbackRunsOnceAtTheFirstFrameThatReachesItsTime) {
    struct Case {
        float dt;
        // The first frame whose summed time reaches 2 s: with steps of 0.3, six frames give 1.8
        // and the seventh gives 2.1.
        int frame;
    };
    // A float 0.02 is a little short of 0.02, yet 100 of them still count as 2 s.
    for (const Case c : {Case{1.0f / 60, 120}, Case{0.02f, 100}, Case{0.3f, 7}}) {
        // The game's delayed call: a relative move of 0 on a node kept for waiting.
        node->localPosition = {3, 4};
        int calls = 0;
        int calledAt = -1;
        engine.moveX(node, 0, 2)->setRelative().onComplete([&] { ++calls; });
        // Runs on past the latest expected frame, 120, so that a second call would show up in the
        // count.
        for (int frame = 1; frame <= 200; ++frame) {
            engine.update(c.dt);
            if (calls > 0 && calledAt < 0) calledAt = frame;
        }
        EXPECT_EQ(calledAt, c.frame) << "dt " << c.dt;
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(node->localPosition, (Vec3{3, 4}));
    }
}

TEST_F(Timing, StoppingTheWaitingNodesTweensCancelsEveryPendingCallback) {
    // The 0-second tween is still pending too, as no update has run yet, so kill counts three.
    for (float d : {0.0f, 0.5f, 3.0f}) engine.moveX(node, 0, d)->setRelative().onComplete(say("late"));
    EXPECT_EQ(engine.kill(node), 3);
    engine.moveX(node, 0, 0.1f)->setRelative().onComplete(say("after"));
    // These 5 s outlast the longest wait of 3 s, so a callback that survived the kill would have
    // added "late".
    run(10, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"after"}));
}

TEST_F(Timing, TweensMadeDuringAnUpdateFirstRunAtTheNextOne) {
    engine.delayedCall(0, [&] {
        events.push_back("first");
        engine.delayedCall(0, say("second"));
        // Both inner tweens last 0 s, so they would finish within this same update if it picked
        // them up.
        engine.localMoveX(node, 9, 0);
    });
    engine.update(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_EQ(node->localPosition.x, 0);
    engine.update(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(node->localPosition.x, 9);
}

TEST_F(Timing, TheDefaultEaseIsOutQuadAndValueTweensUseIt) {
    float seen = -1;
    // Out-quad is 1 - (1 - t)^2: at t = 0.5 that is 0.75, hence 7.5, where a linear ease would
    // give 5.
    engine.value(0, 10, 1, [&](float v) { seen = v; });
    engine.update(0.5f);
    EXPECT_FLOAT_EQ(seen, 7.5f);
    engine.update(0.5f);
    EXPECT_EQ(seen, 10);
}

struct LoopCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> xs;  // x after each update of 0.25 s of a 0 -> 10 linear move of 1 s
    // The last loop's end counts as well, so a single play expects 1.
    int stepCompletes;
};

class Loops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, PlayEachLoopTheirWayAndReportEachEnd) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    engine.localMoveX(node, 10, 1)
        ->setEase(Ease::Linear)
        .setLoops(c.loops, c.type)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completes; });
    // The list has to cover the whole run, four entries per loop played, because the checks after
    // it expect a finished tween.
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        engine.update(0.25f);
        EXPECT_FLOAT_EQ(node->localPosition.x, c.xs[i]) << "after " << (i + 1) * 0.25 << " s";
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(engine.activeCount(), 0u);
}

// An update landing on a loop's end shows that loop's end value, so restart gives 10 at 1 s, not
// 0. Yoyo ends at 0 after two loops and at 10 after three; incremental adds 10 per loop and
// reaches 20.
INSTANTIATE_TEST_SUITE_P(
    Types, Loops,
    testing::Values(LoopCase{"once", LoopType::Restart, 1, {2.5f, 5, 7.5f, 10}, 1},
                    LoopCase{"restart", LoopType::Restart, 2, {2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10}, 2},
                    LoopCase{"yoyo_even", LoopType::Yoyo, 2, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}, 2},
                    LoopCase{"yoyo_odd",
                             LoopType::Yoyo,
                             3,
                             {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10},
                             3},
                    LoopCase{"incremental", LoopType::Incremental, 2, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}, 2},
                    LoopCase{"zero_means_once", LoopType::Restart, 0, {2.5f, 5, 7.5f, 10}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timing, TimePastALoopsEndCarriesIntoTheNextLoops) {
    int steps = 0;
    engine.localMoveX(node, 10, 1)
        ->setEase(Ease::Linear)
        .setLoops(5, LoopType::Yoyo)
        .onStepComplete([&] { ++steps; });
    engine.update(0.3f);
    engine.update(2.0f);  // past the ends of the first two loops, 0.3 s into the third (forward again)
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(node->localPosition.x, 3.0f, 1e-5f);
    // Ends the remaining three loops in one update, each reported, and the surplus time is
    // dropped. The fifth loop runs forward, so x rests at 10.
    engine.update(100);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(node->localPosition.x, 10);
}

TEST_F(Timing, EndlessYoyoNeverCompletes) {
    bool completed = false;
    auto t = engine.localMoveX(node, 10, 1);
    t->setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).onComplete([&] { completed = true; });
    // Counting loops from 0, even ones run forward; a quarter into loop 100 gives 2.5, while a
    // backward loop would give 7.5.
    run(401, 0.25f);  // 100.25 s: loop 100 is a forward one
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t->isActive());
    EXPECT_NEAR(node->localPosition.x, 2.5f, 1e-4f);
}

TEST_F(Timing, PausedTweensHoldTheirPlaceUntilPlayedAgain) {
    auto t = engine.localMoveX(node, 10, 1);
    t->setEase(Ease::Linear);
    engine.update(0.5f);
    t->pause();
    EXPECT_FALSE(t->isPlaying());
    EXPECT_TRUE(t->isActive());
    // Passes 2 s, more than the 0.5 s the tween has left, so a pause that leaked time would show.
    run(4, 0.5f);
    EXPECT_EQ(node->localPosition.x, 5);
    t->play();
    engine.update(0.25f);
    EXPECT_EQ(node->localPosition.x, 7.5f);
}

TEST_F(Timing, PausingANodePausesItsTweensAndSequencesOnly) {
    Node* other = scene.root().addChild(Node::create("other"));
    engine.localMoveX(node, 10, 1)->setEase(Ease::Linear);
    // The sequence is reached through the tween inside it: if it kept running, y would be 7.5
    // after the paused update instead of 5.
    engine.sequence()->append(engine.localMoveY(node, 10, 1)->setEase(Ease::Linear));
    engine.localMoveX(other, 10, 1)->setEase(Ease::Linear);
    engine.update(0.5f);
    engine.pause(node);
    engine.update(0.25f);
    EXPECT_EQ(node->localPosition, (Vec3{5, 5}));
    EXPECT_EQ(other->localPosition.x, 7.5f);
    engine.play(node);
    engine.update(0.25f);
    EXPECT_EQ(node->localPosition, (Vec3{7.5f, 7.5f}));
}

}  // namespace
}  // namespace tv
