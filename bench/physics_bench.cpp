#include <benchmark/benchmark.h>

#include <memory>

#include "platform/physics/physics_world.h"

namespace {

constexpr float kStep = 0.02f;

// A ground and 200 unit boxes dropped in a loose 20 x 10 grid above it.
struct Pile {
    tv::Scene scene;
    tv::PhysicsWorld world{scene, tv::PhysicsWorldKind::Flat};

    Pile() {
        auto* ground = scene.root().addChild(tv::Node::create("ground"));
        ground->add<tv::BoxCollider>()->size = {40, 1};
        ground->layer = 8;
        for (int i = 0; i < 200; ++i) {
            auto* box = scene.root().addChild(tv::Node::create("box"));
            box->localPosition = {-15 + (i % 20) * 1.5f, 2 + (i / 20) * 1.5f, 0};
            box->add<tv::BoxCollider>()->friction = 0.4f;
            box->add<tv::Rigidbody>();
        }
    }
    void step() {
        world.step(kStep);
        world.dispatchContacts();
    }
};

// The first seconds: boxes falling, landing and stacking.
void BM_Step200BoxesFalling(benchmark::State& state) {
    auto pile = std::make_unique<Pile>();
    int stepsDone = 0;
    for (auto _ : state) {
        if (++stepsDone == 250) {
            state.PauseTiming();
            pile = std::make_unique<Pile>();
            stepsDone = 0;
            state.ResumeTiming();
        }
        pile->step();
    }
}
BENCHMARK(BM_Step200BoxesFalling)->Unit(benchmark::kMicrosecond);

// Long after landing: the pile rests (and Box2D lets it sleep).
void BM_Step200BoxesResting(benchmark::State& state) {
    Pile pile;
    for (int i = 0; i < 1000; ++i) pile.step();
    for (auto _ : state) pile.step();
}
BENCHMARK(BM_Step200BoxesResting)->Unit(benchmark::kMicrosecond);

}  // namespace
