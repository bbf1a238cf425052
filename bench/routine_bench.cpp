/*
 * Measures what the schedulers for coroutines and for repeated callbacks cost per frame. Each
 * benchmark owns a simulated clock that its scheduler reads through a lambda, and the loop moves
 * it on by a sixtieth of a second before every pass, so real time plays no part. The tasks do next
 * to nothing, which leaves the bookkeeping as the thing measured.
 */
#include <benchmark/benchmark.h>

#include "platform/routine/repeaters.h"
#include "platform/routine/routines.h"
#include "platform/scene/scene.h"

using namespace tv;

namespace {

// Never finishes: each resume runs just as far as the next co_await, so the number of live
// routines stays constant.
Routine everyFrame() {
    for (;;) co_await nextFrame();
}

// One frame's time pass over N routines that each wait for the next frame.
void BM_RoutinesResumedPerFrame(benchmark::State& state) {
    Scene scene;
    double now = 0;
    Routines routines([&now] { return now; });
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Node* owner = scene.root().addChild(Node::create("n"));
        routines.start(owner, "loop", everyFrame());
    }
    for (auto _ : state) {
        now += 1.0 / 60;
        routines.resumeTime(now);
    }
    state.counters["routines"] = static_cast<double>(routines.count());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(1000);

// One update over N repeaters that are all due every frame.
void BM_RepeatersDuePerFrame(benchmark::State& state) {
    Scene scene;
    double now = 0;
    Repeaters repeaters([&now] { return now; });
    const auto n = static_cast<int>(state.range(0));
    long calls = 0;
    for (int i = 0; i < n; ++i) {
        Node* owner = scene.root().addChild(Node::create("n"));
        // The interval matches the loop's clock step, which is what makes every repeater due in
        // each update.
        repeaters.repeat(owner, "tick", 0.0f, 1.0f / 60, [&calls] { ++calls; });
    }
    for (auto _ : state) {
        now += 1.0 / 60;
        repeaters.update(now);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_RepeatersDuePerFrame)->Arg(10)->Arg(100);

}  // namespace
