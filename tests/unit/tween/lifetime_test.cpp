/*
 * Checks the ways in which tweens and sequences end: a kill with or without completion, a kill
 * from their own callbacks, a kill by node, the destruction of their node, and the end of the
 * scope they were made in. The tests make tweens through engine, pass time with update or run, and
 * then compare node positions and the labels that the say callbacks put into events. The order of
 * those labels is part of what is checked.
 */
#include "platform/log/log.h"
#include "tween_fixture.h"

namespace tv {
namespace {

using Lifetime = TweenTest;

TEST_F(Lifetime, PlainKillStopsWhereItIsAndCallsNothing) {
    auto t = engine.localMoveX(node, 10, 1);
    t->setEase(Ease::Linear).onUpdate(say("update")).onComplete(say("complete"));
    engine.update(0.5f);
    // Drops the updates recorded on the way to 0.5 s, so anything found later came from the kill
    // or after it.
    events.clear();
    t->kill();
    run(4, 0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(node->localPosition.x, 5);
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(t->isComplete());
}

TEST_F(Lifetime, KillWithCompleteJumpsToTheEndAndCallsOnComplete) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float runFor;
        float endX;
        int stepCompletes;
    };
    // Completion also counts the loops that have not been played: the double yoyo is killed at 0.5
    // s, yet goes to 10 and back to 0 for two step completions. The endless yoyo is on its way
    // back at 1.5 s, so it ends at 0 after two; the endless restart is in its third loop at 2.5 s,
    // so it ends at 10 after three.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, 0.5f, 10, 1},
        {"yoyo twice", 2, LoopType::Yoyo, 0.5f, 0, 2},
        // endless: the loop under way is the last one
        {"endless yoyo", -1, LoopType::Yoyo, 1.5f, 0, 2},
        {"endless restart", -1, LoopType::Restart, 2.5f, 10, 3},
    };
    for (const Case& c : cases) {
        node->localPosition.x = 0;
        int steps = 0, completes = 0;
        auto t = engine.localMoveX(node, 10, 1);
        t->setEase(Ease::Linear).setLoops(c.loops, c.type);
        t->onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
        engine.update(c.runFor);
        t->kill(true);
        EXPECT_EQ(node->localPosition.x, c.endX) << c.name;
        EXPECT_EQ(steps, c.stepCompletes) << c.name;
        EXPECT_EQ(completes, 1) << c.name;
        EXPECT_TRUE(t->isComplete()) << c.name;
        t->kill(true);
        EXPECT_EQ(completes, 1) << c.name << ": a finished tween is not finished twice";
    }
}

TEST_F(Lifetime, CompletingATweenThatNeverRanTakesItsStartThenAndEnds) {
    node->localPosition.x = 4;
    auto t = engine.localMoveX(node, 1, 3);
    t->setRelative().setDelay(2).onStart(say("start")).onComplete(say("complete"));
    // No update has run, so the start is read here, during the kill: 4 plus the relative 1 gives
    // 5. The two-second delay does not hold this back, and onStart still comes before onComplete.
    EXPECT_EQ(engine.kill(node, true), 1);
    EXPECT_EQ(node->localPosition.x, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(Lifetime, ATweenCanFinishOrStopItselfFromItsOwnCallback) {
    TweenPtr finisher = engine.localMoveX(node, 10, 1);
    int completes = 0;
    // The callback holds finisher by reference, so that variable must outlive the updates. At 0.25
    // s x is 2.5 and nothing happens; at 0.5 s it is 5, and the tween completes from inside its
    // own update.
    finisher->setEase(Ease::Linear).onComplete([&] { ++completes; }).onUpdate([&] {
        if (node->localPosition.x > 3) finisher->kill(true);
    });
    engine.update(0.25f);
    EXPECT_EQ(completes, 0);
    engine.update(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(node->localPosition.x, 10);

    Node* other = scene.root().addChild(Node::create("other"));
    TweenPtr stopper = engine.localMoveX(other, 10, 1);
    stopper->setEase(Ease::Linear).onComplete(say("complete")).onStepComplete([&] { stopper->kill(); });
    engine.update(2);
    // The end value is written before onStepComplete runs, so the kill in that callback does not
    // cost the node its last position.
    EXPECT_EQ(other->localPosition.x, 10);
    EXPECT_TRUE(events.empty()) << "killed in onStepComplete, so no onComplete";
}

TEST_F(Lifetime, KillByNodeTakesItsTweensAndSequencesAndNothingElse) {
    Node* other = scene.root().addChild(Node::create("other"));
    engine.localMoveX(node, 1, 1);
    engine.fade(node, 0, 1);
    engine.sequence()->append(engine.scale(node, {2, 2, 1}, 1));  // target: its first step's node
    engine.sequence()->append(engine.scale(node, {2, 2, 1}, 1)).setTarget(other);
    engine.localMoveX(other, 1, 1)->onComplete(say("other done"));
    engine.delayedCall(0.5f, say("no target"));
    engine.update(0.1f);
    // The move, the fade, two sequences, the other node's move and the delayed call. The scale
    // tweens inside the sequences are not counted on their own.
    EXPECT_EQ(engine.activeCount(), 6u);

    // Takes the move, the fade and the first sequence. The second sequence also scales this node,
    // but its target was set to the other one, so it stays.
    EXPECT_EQ(engine.kill(node), 3);
    EXPECT_EQ(engine.activeCount(), 3u);
    EXPECT_EQ(engine.kill(node), 0);
    run(10, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"no target", "other done"}));
}

TEST_F(Lifetime, KillingANodesTweensInsideAnUpdateStopsTheOnesNotYetRun) {
    Node* other = scene.root().addChild(Node::create("other"));
    // The delayed call is made first and so runs first in the shared update; the move is killed
    // before it can write, although its zero length makes it due in that same update.
    engine.delayedCall(0, [&] { engine.kill(other); });
    engine.localMoveX(other, 5, 0)->onComplete(say("other"));
    engine.update(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(other->localPosition.x, 0);
}

TEST_F(Lifetime, ATweenOnADestroyedNodeDiesSilently) {
    int calls = 0;
    auto count = [&] { ++calls; };
    engine.localMoveX(node, 10, 1)->onUpdate(count).onComplete(count);
    // A delayed call has no node of its own; setTarget is what ties it to this one and makes it
    // die too.
    engine.delayedCall(1, count)->setTarget(node);
    engine.update(0.5f);
    calls = 0;
    scene.destroy(node);
    engine.update(0.25f);
    engine.update(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST_F(Lifetime, DestroyingTheNodeInACallbackEndsTheRestOfTheTween) {
    auto t = engine.localMoveX(node, 10, 1);
    // One update of 5 s covers all three loops, so without the destroy there would be three steps
    // and a completion. The node goes in the first step's callback, and nothing after that is
    // called.
    t->setLoops(3).onStepComplete([&] {
          events.push_back("step");
          scene.destroy(node);
      }).onComplete(say("complete"));
    engine.update(5);
    EXPECT_EQ(events, (std::vector<std::string>{"step"}));
    EXPECT_FALSE(t->isActive());
}

TEST_F(Lifetime, ATweenOnNoNodeIsReportedAndDiesAtItsFirstUpdate) {
    const auto from = logger().nextSeq();
    auto t = engine.move(nullptr, {1, 1}, 0);
    t->onComplete(say("complete"));
    // Read before the first update, so the warning has to come from making the tween and not from
    // running it.
    const auto lines = logger().since(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    engine.update(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t->isActive());
}

// Made while a scope is set, a tween on no node dies with the scope; one with a
// node of its own, or made before or after, goes on.
TEST_F(Lifetime, TweensOnNoNodeDieWithTheScopeTheyWereMadeIn) {
    Node* scope = scene.root().addChild(Node::create("scope"));
    Node* other = scene.root().addChild(Node::create("other"));
    engine.delayedCall(1, say("before"));
    engine.setScope(scope);
    engine.delayedCall(1, say("call"));
    engine.value(0, 1, 1, [](float) {})->onComplete(say("value"));
    engine.sequence()->appendInterval(0.5f).appendCallback(say("sequence"));
    engine.sequence()->appendInterval(0.5f).appendCallback(say("own target")).setTarget(other);
    engine.localMoveX(node, 1, 1)->onComplete(say("node tween"));
    engine.setScope(nullptr);
    engine.delayedCall(1, say("after"));
    engine.update(0.2f);
    EXPECT_EQ(engine.kill(scope), 0) << "the scope is no target: kill(node) does not reach these";
    scene.destroy(scope);
    run(4, 0.5f);
    // The scope dies at 0.2 s. The updates then end at 0.7 s, which reaches the 0.5 s sequence,
    // and at 1.2 s, which reaches the three one-second tweens in the order they were made.
    EXPECT_EQ(events, (std::vector<std::string>{"own target", "before", "node tween", "after"}));

    engine.setScope(scene.root().addChild(Node::create("gone")));
    scene.destroy(scene.root().findChild("gone"));
    // The scope is still set to the destroyed node while this call is made.
    engine.delayedCall(0.5f, say("scope gone"));
    run(2, 0.5f);
    EXPECT_EQ(events.back(), "scope gone") << "a scope whose node is gone binds nothing";
}

}  // namespace
}  // namespace tv
