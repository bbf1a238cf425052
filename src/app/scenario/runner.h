#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scenario/game_hooks.h"
#include "app/scenario/path_lookup.h"
#include "app/scenario/script.h"
#include "platform/png/picture_worker.h"
#include "platform/render/scene_renderer.h"

namespace tv {
class Engine;
class Node;
}

namespace tv::scenario {

struct RunnerConfig {
    std::filesystem::path screenshots;  // where `screenshot` writes
    float frame = 1.0f / 60.0f;
};

// Plays a parsed scenario against the real game, headless, and reports each
// expectation on `out`; the last line is "N passed, N failed".
class Runner {
public:
    Runner(Engine& engine, GameHooks& game, RunnerConfig config);

    // The prelude lines (mode, lang, seed, record, clear) that come before start-up.
    void applyPrelude(const Script& script, std::ostream& out);
    // Runs the commands; returns the exit status (0 all passed, 1 something failed,
    // 128 + the signal when SIGINT or SIGTERM stopped it at a frame).
    int run(const Script& script, std::ostream& out);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    struct Outcome {
        bool ok;
        std::string got;
    };
    // The two objects a drawing check compares, as drawn, or why the check fails
    // (either not found; with `bothDrawn`, either not drawn).
    struct DrawnPair {
        Node* first = nullptr;
        std::vector<SceneRenderer::DrawnPiece> one, two;
        std::optional<Outcome> failed;
    };
    DrawnPair drawnPair(const std::vector<Word>& args, bool bothDrawn);
    void exec(const Command& cmd, std::ostream& out);
    Outcome check(const Expectation& e, bool consumeMarks);
    void report(const Command& cmd, const Outcome& o, std::ostream& out);
    void fail(const Command& cmd, const std::string& why, std::ostream& out);
    bool frame();  // one frame; false when a stop signal came
    void runFrames(double seconds);
    Lookup resolve(const std::string& path) const;
    Lookup resolveSpent(const std::string& path) const;
    Node* button(const std::string& which) const;
    void placeAvatar(const Command& cmd, float x, float y, std::ostream& out);
    // Takes the finished screenshot writes (with `wait`, all of them); reportShots
    // fails the lines of those that could not be saved.
    void settleShots(bool wait);
    void reportShots(std::ostream& out);

    Engine& engine_;
    GameHooks& game_;
    RunnerConfig config_;
    std::uint64_t logMark_ = 0;
    std::uint64_t soundMark_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    PictureWorker shots_;
    std::deque<const Command*> shotLines_;  // of the writes not yet finished, in order
    std::vector<std::pair<const Command*, std::string>> unsaved_;
};

}  // namespace tv::scenario
