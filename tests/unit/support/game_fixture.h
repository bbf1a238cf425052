#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "avatars/player.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_components.h"
#include "frame/game_event.h"
#include "frame/scene_reset.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "screens/gui.h"
#include "screens/input_event.h"
#include "services/sound.h"

namespace tv {

// The game keeps its state in class-wide statics: back to a fresh launch's, in
// desktop mode and with no screen lock.
inline void resetLaunchState() {
    resetSceneStatics();
    Game::isPc = Game::launchDesktop = true;
    InputManager::isLock = false;
    InputManager::lockScreen_time = 0;
}

// A real headless engine on one content folder of tests/unit/support/game_content, run
// through its first frame. The launch state is put back around every test, and
// each test gets its own data folder.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    explicit GameFixture(std::string folder, float frame = kFrame) : folder_(std::move(folder)), frame_(frame) {}

    void SetUp() override {
        static std::atomic<int> runs{0};
        resetLaunchState();
        data_ = std::filesystem::temp_directory_path() /
                ("tv-" + folder_ + "-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
        std::filesystem::remove_all(data_);
        beforeStart();
        EngineConfig config;
        config.headless = true;
        config.contentDir = contentDir();
        config.dataDir = data_;
        markLog();
        std::string error;
        engine_ = Engine::create(config, gameComponents(), &error);
        ASSERT_NE(engine_, nullptr) << error;
        setEngine(engine_.get());
        engine_->frame(frame_);
    }

    void TearDown() override {
        setEngine(nullptr);
        engine_.reset();
        resetLaunchState();
        std::filesystem::remove_all(data_);
    }

    // Launch-time statics a fixture wants other than the defaults (e.g. phone mode),
    // or files it wants in the (still empty) data folder.
    virtual void beforeStart() {}
    // The content the engine loads; a chapter's tests may play its real level.
    virtual std::filesystem::path contentDir() const {
        return std::filesystem::path(TV_SOURCE_DIR) / "tests/unit/support/game_content" / folder_;
    }

    Engine& eng() const { return *engine_; }
    const std::filesystem::path& dataFolder() const { return data_; }
    Node* cav(const std::string& path) const { return eng().canvas()->find(path); }
    Node* level(const std::string& path) const { return cav("playing/level_par/level/" + path); }
    // The canvas object at `path` exists and is active in the hierarchy.
    bool shown(const std::string& path) const {
        Node* n = cav(path);
        return n && n->activeInHierarchy();
    }

    // The frames of `seconds` of game time; a tween due exactly then has run (the tween
    // clock's tolerance absorbs the float sum).
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / frame_ + 0.5f);
        for (int i = 0; i < frames; ++i) engine_->frame(frame_);
    }
    // Exactly one physics step (and one round of frame scripts).
    void step() { engine_->frame(GameClock::kPhysicsStep); }

    // Starts the window logged() looks at; SetUp opens it before the engine is made.
    void markLog() { logFrom_ = logger().nextSeq(); }
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        for (const LogLine& line : logger().since(logFrom_)) out.push_back(line.text);
        return out;
    }
    // How many times `text` was logged.
    int logged(const std::string& text) const {
        const auto lines = logged();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    bool saw(const std::string& text) const { return logged(text) > 0; }

private:
    std::string folder_;
    float frame_;
    std::filesystem::path data_;
    std::unique_ptr<Engine> engine_;
    std::uint64_t logFrom_ = 0;
};

}  // namespace tv
