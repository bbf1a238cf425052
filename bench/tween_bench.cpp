/*
 * Measures one update of the tween engine with thousands of tweens active, first with
 * whole-position moves alone and then with a mix that includes single-axis ones. Nodes and tweens
 * are made before the loop, and one untimed update starts them, so the timed updates see only
 * running tweens. The random source has a fixed seed.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/scene/node.h"
#include "platform/system/random.h"
#include "platform/tween/tween_engine.h"

namespace {

// One frame's tween step with 10,000 moves running, each on its own node.
void BM_TenThousandMovesPerFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    tv::Random random(1);
    tv::TweenEngine engine(random);
    auto root = tv::Node::create("root");
    std::vector<tv::Node*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(root->addChild(tv::Node::create("n")));
    // At a sixtieth per update a move of 1e6 lasts 60 million updates, and it loops without end,
    // so none finishes while the benchmark runs.
    for (tv::Node* n : nodes) engine.move(n, {10, 5, 0}, 1e6f)->setLoops(-1, tv::LoopType::Yoyo);
    engine.update(1.0f / 60);  // start them all
    for (auto _ : state) {
        engine.update(1.0f / 60);
        benchmark::DoNotOptimize(nodes.back()->localPosition);
    }
    // Reports how many tweens are still active, a check that the time covers the full load.
    state.counters["tweens"] = static_cast<double>(engine.activeCount());
}
BENCHMARK(BM_TenThousandMovesPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame when half of the moves are single-axis ones, which read before they write.
void BM_TenThousandAxisMovesPerFrame(benchmark::State& state) {
    tv::Random random(1);
    tv::TweenEngine engine(random);
    auto root = tv::Node::create("root");
    std::vector<tv::Node*> nodes;
    for (int i = 0; i < 10000; ++i) nodes.push_back(root->addChild(tv::Node::create("n")));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Odd nodes move along x alone and even ones along the whole local position, half of each.
        auto t = i % 2 ? engine.moveX(nodes[i], 10, 1e6f) : engine.localMove(nodes[i], {1, 2, 0}, 1e6f);
        // An elastic ease works out a power and a sine, so these updates cost more arithmetic than
        // a linear move would.
        t->setEase(tv::Ease::OutElastic);
    }
    engine.update(1.0f / 60);
    for (auto _ : state) {
        engine.update(1.0f / 60);
        benchmark::DoNotOptimize(nodes.back()->localPosition);
    }
}
BENCHMARK(BM_TenThousandAxisMovesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
