/*
 * Checks how sequences place steps on a timeline and play them: append, join, insert and prepend,
 * callbacks between and inside steps, loops, playing backwards, completion and lifetime. A
 * sequence is built first and then driven by engine.update; once it has started, it takes no more
 * steps. Many tests pass several steps in one large update, because order and intermediate values
 * must not depend on the frame length. Times are counted from the first update of a sequence, and
 * callbacks report through events or captured variables.
 */
#include <cmath>

#include "platform/log/log.h"
#include "tween_fixture.h"

namespace tv {
namespace {

using Sequences = TweenTest;

TEST_F(Sequences, WaitCallWaitCallFiresAtTheFirstFramesThatReachEachTime) {
    struct Case {
        float dt;
        int first, second;  // update numbers, counted from 1
    };
    // 0.3 s frames reach 2 s in the 7th; 6 s is 20 frames of 0.3. A float 0.02 is a
    // little short of 0.02, yet 100 of them still count as 2 s.
    for (const Case c : {Case{1.0f / 60, 120, 360}, Case{0.3f, 7, 20}, Case{0.02f, 100, 300}}) {
        int frame = 0, first = 0, second = 0;
        auto seq = engine.sequence();
        seq->appendInterval(2).appendCallback([&] { first = frame; }).appendInterval(4);
        seq->appendCallback([&] { second = frame; });
        // The limit of 1000 ends the loop if the sequence never finishes; the slowest case needs
        // 360 updates.
        while (frame < 1000 && seq->isActive()) {
            // Raised before the update, so a callback that runs inside it records the number of
            // that same update.
            ++frame;
            engine.update(c.dt);
        }
        EXPECT_EQ(first, c.first) << "dt " << c.dt;
        EXPECT_EQ(second, c.second) << "dt " << c.dt;
    }
}

TEST_F(Sequences, StepsRunInOrderAndEachStartsFromWhereTheLastEnded) {
    auto seq = engine.sequence();
    seq->append(engine.localMoveX(node, 2, 1)->setEase(Ease::Linear).onComplete(say("first done")));
    seq->appendCallback(say("call"));
    seq->append(engine.localMoveX(node, 1, 1)->setEase(Ease::Linear).setRelative().onStart(say("second starts")));
    seq->onComplete(say("sequence done"));
    engine.update(1.5f);  // the half second past the first step goes into the second
    // The first step ended at 2, and the relative second step starts there: half of its +1 gives
    // 2.5. Had it read its start when the sequence was built, it would be at 0.5.
    EXPECT_EQ(node->localPosition.x, 2.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"first done", "call", "second starts"}));
    engine.update(0.5f);
    EXPECT_EQ(node->localPosition.x, 3);
    EXPECT_EQ(events.back(), "sequence done");
    EXPECT_FALSE(seq->isActive());
}

TEST_F(Sequences, ACallbackMidStepSeesTheValuesOfItsOwnTimeWhenOneFramePassesIt) {
    std::vector<float> seen;
    auto seq = engine.sequence();
    seq->append(engine.localMoveX(node, 10, 1)->setEase(Ease::Linear));
    // Both probes run inside the single two-second update below. The move has to be brought to 0.5
    // s and 0.75 s in turn before they are called, giving 5 and 7.5; moving it straight to its end
    // would show 10 twice.
    seq->insertCallback(0.5f, [&] { seen.push_back(node->localPosition.x); });
    seq->insert(0.75f, engine.localMoveY(node, 1, 0.25f)->setRelative().onStart([&] {
        seen.push_back(node->localPosition.x);
    }));
    engine.update(2);
    EXPECT_EQ(seen, (std::vector<float>{5, 7.5f}));
    EXPECT_EQ(node->localPosition, (Vec3{10, 1}));
}

TEST_F(Sequences, JoinInsertAndPrependPlaceStepsOnTheTimeline) {
    auto seq = engine.sequence();
    double now = 0;
    std::vector<std::pair<std::string, double>> starts;
    auto step = [&](const char* name, float duration) {
        // A delayed call without a function serves as a step that has only a length; onStart
        // records when the timeline reaches it.
        auto t = engine.delayedCall(duration, {});
        t->onStart([&starts, &now, name] { starts.emplace_back(name, now); });
        return t;
    };
    seq->append(step("a", 1));    // 0
    seq->join(step("b", 2));      // with a: 0, and the timeline now ends at 2
    seq->append(step("c", 0.5f)); // 2
    seq->insert(0.5f, step("d", 0.1f));
    seq->insertCallback(1.25f, [&] { starts.emplace_back("call", now); });
    seq->prependInterval(1);  // everything one second later
    for (int i = 0; i < 40; ++i) {
        // Steps of 0.125 are exact in binary, and so are all the start times, which allows the
        // exact comparison below. now is raised before the update, so it holds the time the update
        // reaches.
        now += 0.125;
        engine.update(0.125f);
    }
    using P = std::pair<std::string, double>;
    EXPECT_EQ(starts, (std::vector<P>{{"a", 1}, {"b", 1}, {"d", 1.5}, {"call", 2.25}, {"c", 3}}));
    // c starts at 3 and lasts 0.5; the shorter joined and inserted steps do not extend the
    // timeline.
    EXPECT_EQ(seq->duration(), 3.5f);
}

TEST_F(Sequences, ATweenInASequenceIsDrivenOnlyByTheSequence) {
    auto move = engine.localMoveX(node, 4, 1);
    move->setEase(Ease::Linear);
    auto seq = engine.sequence();
    seq->prependInterval(1).append(move);
    // Once appended, the move is no longer counted as an active tween of its own; only the
    // sequence is.
    EXPECT_EQ(engine.activeCount(), 1u);
    engine.update(0.5f);
    EXPECT_EQ(node->localPosition.x, 0);
    move->pause();  // only the sequence drives it
    engine.update(1);
    // 1.5 s have passed and the first second was the wait, so the move is halfway to 4 despite its
    // own pause.
    EXPECT_EQ(node->localPosition.x, 2);
}

TEST_F(Sequences, AStepThatCannotBeAddedIsReportedAndLeftOut) {
    auto used = engine.delayedCall(1, {});
    engine.sequence()->append(used);
    auto ran = engine.delayedCall(1, {});
    engine.update(0.1f);
    auto running = engine.sequence();
    running->appendInterval(5);
    engine.update(0.1f);

    struct Case {
        const char* why;
        std::function<void()> add;
    };
    // No update runs after this one is made, so when it refuses a step below, the reason is the
    // step and not a sequence that has already started.
    auto fresh = engine.sequence();
    const Case cases[] = {
        {"in another sequence", [&] { fresh->append(used); }},
        {"already ran", [&] { fresh->join(ran); }},
        {"none", [&] { fresh->insert(0, TweenPtr{}); }},
        {"itself", [&] { fresh->append(fresh); }},
        {"sequence already runs", [&] { running->append(engine.delayedCall(1, {})); }},
    };
    for (const Case& c : cases) {
        const auto from = logger().nextSeq();
        c.add();
        const auto lines = logger().since(from);
        ASSERT_EQ(lines.size(), 1u) << c.why;
        EXPECT_EQ(lines[0].level, LogLevel::Warning) << c.why;
    }
    // A refused step leaves no trace on the timeline: neither sequence has changed its length.
    EXPECT_EQ(fresh->duration(), 0);
    EXPECT_EQ(running->duration(), 5);
}

TEST_F(Sequences, EndlessRestartLoopsPatrolBackAndForthFacingTheirWay) {
    // Walk right, turn, walk back, turn; for ever.
    auto mirror = [this] { node->localScale.x = -node->localScale.x; };
    auto seq = engine.sequence();
    seq->append(engine.localMoveX(node, 2, 1)->setRelative().setEase(Ease::Linear));
    seq->appendCallback(mirror);
    seq->append(engine.localMoveX(node, -2, 1)->setRelative().setEase(Ease::Linear));
    seq->appendCallback(mirror);
    seq->setLoops(-1);
    int loops = 0;
    seq->onStepComplete([&] { ++loops; });
    for (int i = 1; i <= 4000; ++i) {
        engine.update(0.05f);
        // One loop is two legs of a second each, so the time within the loop tells which way the
        // walk should go.
        const double t = std::fmod(i * 0.05, 2.0);
        if (i % 20 == 10) {  // mid-way through a leg: x is 1 and the facing tells the leg
            EXPECT_NEAR(node->localPosition.x, 1, 1e-3f) << "at " << i * 0.05;
            // The two mirror calls in a loop cancel out, so each loop begins facing the same way.
            // A callback skipped or fired twice would leave the facing wrong from then on.
            EXPECT_EQ(node->localScale.x, t < 1 ? 1 : -1) << "at " << i * 0.05;
        }
    }
    // 4000 updates of 0.05 s are 200 s, or 100 loops of 2 s. The last loop must be counted in the
    // last update, in spite of the float sum.
    EXPECT_EQ(loops, 100);
    EXPECT_TRUE(seq->isActive());
}

TEST_F(Sequences, YoyoSequencesPlayTheirStepsBackAndFireCallbacksGoingForwardOnly) {
    for (int loops : {2, 3}) {
        node->localPosition.x = 0;
        int calls = 0;
        auto seq = engine.sequence();
        seq->append(engine.localMoveX(node, 10, 1)->setEase(Ease::Linear));
        seq->appendCallback([&] { ++calls; });
        seq->setLoops(loops, LoopType::Yoyo);
        engine.update(1.25f);
        // A quarter of the way back from 10.
        EXPECT_FLOAT_EQ(node->localPosition.x, 7.5f) << loops;
        engine.update(10);
        // Two passes end back at the start, three end at the far side. The callback counts on
        // passes one and three but not on the second, which runs backwards.
        EXPECT_EQ(node->localPosition.x, loops == 2 ? 0 : 10) << loops;
        EXPECT_EQ(calls, loops == 2 ? 1 : 2) << loops;
    }
}

TEST_F(Sequences, PlayingBackThroughStepsOnOnePropertyLeavesTheEarlierStepsValue) {
    auto seq = engine.sequence();
    seq->append(engine.localMoveX(node, 2, 1)->setEase(Ease::Linear));
    seq->append(engine.localMoveX(node, 4, 1)->setEase(Ease::Linear));
    seq->setLoops(2, LoopType::Yoyo);
    struct Step {
        float dt, x;
    };
    // forward at 0.5 and 1.5 s, then back through the same places at 2.5 and 3.5 s
    for (const Step st : {Step{0.5f, 1}, Step{1, 3}, Step{1, 3}, Step{1, 1}, Step{0.5f, 0}}) {
        // The last two updates bring the time to 3.5 s and 4 s. By then the second step has been
        // played back to its own start, 2, and must not write that over the 1 and the 0 of the
        // first step.
        engine.update(st.dt);
        EXPECT_FLOAT_EQ(node->localPosition.x, st.x);
    }
}

TEST_F(Sequences, CompletingASequenceRunsEveryStepToItsEnd) {
    auto seq = engine.sequence();
    seq->append(engine.localMoveX(node, 3, 1)->onComplete(say("move")));
    seq->appendInterval(5).appendCallback(say("call"));
    seq->append(engine.localMoveY(node, 4, 1));
    seq->onComplete(say("done"));
    engine.update(0.5f);
    // Killed halfway through the first move: the rest of the timeline is gone through in order, so
    // the callback behind the five-second wait still fires and the last move still reaches 4.
    seq->kill(true);
    EXPECT_EQ(node->localPosition, (Vec3{3, 4}));
    EXPECT_EQ(events, (std::vector<std::string>{"move", "call", "done"}));
}

TEST_F(Sequences, ASequenceOutlivesAStepsNodeButNotItsOwnTarget) {
    Node* a = scene.root().addChild(Node::create("a"));
    Node* keeper = scene.root().addChild(Node::create("keeper"));
    auto goesOn = engine.sequence();
    // The first step's node is enough of a target for kill by node, as the lifetime tests show,
    // but its destruction does not end the sequence. A target given with setTarget, as for the
    // second sequence, does.
    goesOn->append(engine.localMoveX(a, 1, 1)).appendInterval(1).appendCallback(say("after a"));
    auto bound = engine.sequence();
    bound->appendInterval(2).appendCallback(say("after keeper")).setTarget(keeper);
    engine.update(0.5f);
    scene.destroy(a);
    scene.destroy(keeper);
    // Reaches 2.5 s, past the two seconds at which both callbacks are due, so the missing label
    // means that its sequence was ended.
    engine.update(2);
    EXPECT_EQ(events, (std::vector<std::string>{"after a"}));
}

TEST_F(Sequences, AnEmptyOrZeroLengthSequenceCompletesAtTheNextUpdate) {
    auto seq = engine.sequence();
    seq->appendCallback(say("call")).onComplete(say("done"));
    EXPECT_TRUE(events.empty());
    // Building the sequence calls nothing; an update is needed, but one of zero seconds is enough,
    // as there is no time to wait for.
    engine.update(0);
    EXPECT_EQ(events, (std::vector<std::string>{"call", "done"}));
}

}  // namespace
}  // namespace tv
