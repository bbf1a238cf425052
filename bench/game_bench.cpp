#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_components.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/png/png_codec.h"
#include "screens/gui.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The real game in chapter 0, headless, its log kept quiet.
class Play {
public:
    Play() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        tv::logger().setSink([](const tv::LogLine&) {});
        data_ = std::filesystem::temp_directory_path() / ("tv-game-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        tv::EngineConfig config;
        config.headless = true;
        config.contentDir = std::filesystem::path(TV_SOURCE_DIR) / "content";
        config.dataDir = data_;
        std::string error;
        engine_ = tv::Engine::create(config, tv::gameComponents(), &error);
        if (!engine_) throw std::runtime_error(error);
        tv::setEngine(engine_.get());
        // A player past the first launch's opening who pressed play: the
        // opening's full-screen backdrops and the start screen would otherwise
        // still be drawn over the level.
        tv::Tool::record("flash0", 1);
        engine_->frame(kFrame);
        tv::Gui::own->hideStart(0);
        restart();
    }
    ~Play() {
        tv::setEngine(nullptr);
        engine_.reset();
        std::filesystem::remove_all(data_);
    }
    void restart() {
        tv::Game::levelNo = 0;
        tv::Game::game->loadLevel(0);
        for (int i = 0; i < 30; ++i) engine_->frame(kFrame);
    }
    // A death's end panel comes up after its delay; a second is more than any.
    void playOutDeath() {
        for (int i = 0; i < 60; ++i) engine_->frame(kFrame);
    }
    tv::Engine& engine() { return *engine_; }

private:
    std::filesystem::path data_;
    std::unique_ptr<tv::Engine> engine_;
};

Play& play() {
    static Play p;
    return p;
}

// The measured frames, named and not inlined so a profiler can collect just them
// (callgrind --toggle-collect='(anonymous namespace)::deathFrame*').
[[gnu::noinline]] void drawnFrame(Play& p) {
    p.engine().atEndOfFrame([] {});
    p.engine().frame(kFrame);
}
[[gnu::noinline]] void deathFrame(Play& p, const std::string& tag) {
    tv::Game::game->playerDie(0.5f, tag, false);
    p.engine().frame(kFrame);
}

void BM_CaptureAndEncodeDeathPicture(benchmark::State& state) {
    tv::Engine& e = play().engine();
    for (auto _ : state) {
        e.frame(kFrame);  // a fresh frame, so the capture draws it
        const tv::RgbImage shot = e.capture(382, 135, 372, 370);
        auto png = tv::encodePng(shot);
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(BM_CaptureAndEncodeDeathPicture)->Unit(benchmark::kMillisecond);

void BM_OrdinaryFrame(benchmark::State& state) {
    Play& p = play();
    p.restart();
    for (auto _ : state) p.engine().frame(kFrame);
}
BENCHMARK(BM_OrdinaryFrame)->Unit(benchmark::kMicrosecond);

// A window draws every frame; headless draws only for a capture, so this is the
// fair frame to hold a death frame against.
void BM_OrdinaryDrawnFrame(benchmark::State& state) {
    Play& p = play();
    p.restart();
    for (auto _ : state) {
        p.engine().atEndOfFrame([] {});
        p.engine().frame(kFrame);
    }
}
BENCHMARK(BM_OrdinaryDrawnFrame)->Unit(benchmark::kMicrosecond);

// The same drawn frame at the moment the death frame below is taken: 30 frames
// into the level, which is not what the level shows later on.
void BM_DrawnFrameAfterRestart(benchmark::State& state) {
    Play& p = play();
    for (auto _ : state) {
        state.PauseTiming();
        p.restart();
        state.ResumeTiming();
        drawnFrame(p);
    }
}
BENCHMARK(BM_DrawnFrameAfterRestart)->Unit(benchmark::kMicrosecond);

// The frame in which a collected death happens: the capture and the pixel copy run
// in it, the encoding on the writer's worker. A death already recorded takes no
// picture and the harness calls this function several times, so the die tag is
// new to every iteration of every call; the chapter's list of tags is emptied
// between iterations so the store keeps its size. Each death is played out to its
// end panel before the level restarts, as a player's is: its delayed end would
// otherwise fire in the next iteration's restart and put the end panel, a
// full-screen blend, over the next death frame.
void BM_FrameWithDeathCapture(benchmark::State& state) {
    Play& p = play();
    static int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tv::Tool::clearLevelRms(0);
        p.restart();
        const std::string tag = "die_bench" + std::to_string(n++);
        state.ResumeTiming();
        deathFrame(p, tag);
        state.PauseTiming();
        p.playOutDeath();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithDeathCapture)->Unit(benchmark::kMicrosecond);

// The frame of a death already collected, its picture on disk: the picture is
// checked, not taken again. Drawn, as a window draws it, to compare with the
// drawn frame after a restart.
void BM_FrameWithRepeatedDeath(benchmark::State& state) {
    Play& p = play();
    const std::string tag = "die_bench_again";
    p.restart();
    deathFrame(p, tag);
    p.playOutDeath();
    for (auto _ : state) {
        state.PauseTiming();
        p.restart();
        state.ResumeTiming();
        p.engine().atEndOfFrame([] {});
        deathFrame(p, tag);
        state.PauseTiming();
        p.playOutDeath();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithRepeatedDeath)->Unit(benchmark::kMicrosecond);

}  // namespace
