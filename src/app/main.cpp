#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_bridge.h"
#include "app/options.h"
#include "app/scenario/parser.h"
#include "app/scenario/runner.h"
#include "app/stop_signal.h"
#include "platform/cache/cache_folder.h"
#include "platform/content/content_folder.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/log/log_file.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_components.h"
#include "services/player_settings.h"

namespace {

std::filesystem::path executablePath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::absolute(argv0) : self;
}

int runScenario(tv::Engine& engine, const tv::scenario::Script& script, const tv::app::Options& options) {
    tv::app::GameBridge game(engine);
    tv::scenario::RunnerConfig config;
    config.screenshots = options.screenshots.value_or(engine.dataDir() / "screenshots");
    tv::scenario::Runner runner(engine, game, config);
    runner.applyPrelude(script, std::cout);
    const int status = runner.run(script, std::cout);
    std::cout.flush();
    return status;
}

int run(tv::Engine& engine, const std::optional<tv::scenario::Script>& script, const tv::app::Options& options) {
    if (script) return runScenario(engine, *script, options);
    if (options.headless) {
        const long frames = static_cast<long>(options.seconds * 60.0 + 0.5);
        long played = 0;
        for (; played < frames && !engine.quitRequested() && !tv::app::stopSignal(); ++played) engine.frame(1.0f / 60.0f);
        if (const int signal = tv::app::stopSignal()) {
            tv::logger().log("headless run stopped by signal " + std::to_string(signal) + " after " +
                             std::to_string(played) + " frames");
            return tv::app::stoppedStatus(signal);
        }
        tv::logger().log("headless run done: " + std::to_string(frames) + " frames");
        return 0;
    }
    return engine.runWindow();
}

// A window keeps its log in the data folder and shows only warnings and errors;
// headless and scenario runs print it all, as their tests read it there.
bool quietLog(const tv::app::Options& options) { return !options.headless && !options.verbose; }

void keepLogInDataFolder(const std::filesystem::path& dataDir) {
    std::shared_ptr<tv::LogFile> file = tv::LogFile::open(dataDir / "logs");
    if (!file) {
        tv::logger().warning("cannot write the log file in " + (dataDir / "logs").string());
        return;
    }
    for (const auto& line : tv::logger().since(0)) file->write(line);
    tv::logger().setSink(tv::quietSink(std::move(file)));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = tv::app::parseOptions(args);
    if (auto* err = std::get_if<tv::app::OptionError>(&parsed)) {
        std::cerr << "tumbleverse: " << err->message << "\n\n" << tv::app::usage();
        return 2;
    }
    const auto options = std::get<tv::app::Options>(parsed);
    if (options.help) {
        std::cout << tv::app::usage();
        return 0;
    }

    const auto content = tv::findContentFolder(options.content, executablePath(argv[0]), TV_CONTENT_DIR);
    if (!content) {
        std::cerr << "tumbleverse: no content folder found"
                  << (options.content ? " at " + options.content->string() : std::string(" (pass --content DIR)"))
                  << "\n";
        return 1;
    }

    std::optional<tv::scenario::Script> script;
    if (options.script) {
        std::ifstream in(*options.script, std::ios::binary);
        if (!in) {
            std::cerr << "tumbleverse: cannot read " << options.script->string() << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        auto result = tv::scenario::parse(text.str(), options.script->string());
        if (auto* err = std::get_if<tv::scenario::SyntaxError>(&result)) {
            std::cerr << err->describe() << "\n";
            std::cout << "0 passed, 1 failed\n";
            return 2;
        }
        script = std::get<tv::scenario::Script>(std::move(result));
    }

    tv::EngineConfig config;
    config.headless = options.headless;
    config.contentDir = *content;
    config.dataDir = options.dataDir;
    config.cacheDir = tv::userCacheFolder();
    config.font = options.font;
    config.debugDraw = options.debugDraw;
    config.renderer = options.renderer;
    config.titleKey = "title_game";
    // A scenario's records live in a data folder made for the run and dropped
    // after it: they must outlast the game's crash or kill (the kill soak), not
    // the machine's, and waiting for the disk at every write was a large part of
    // a scenario's time. A window and a plain headless run sync every write.
    if (script) config.storeSync = tv::StoreSync::Unsynced;

    // Scenarios start in phone mode unless they say otherwise (`mode desktop`).
    tv::Game::launchDesktop = !options.phone && !script;

    if (quietLog(options)) tv::logger().setSink(tv::quietSink(nullptr));
    // Before the engine starts, so a signal during start-up is not lost; a window
    // hears the signals through SDL as a request to quit.
    if (options.headless) tv::app::catchStopSignals();
    std::string error;
    auto engine = tv::Engine::create(config, tv::gameComponents(), &error);
    if (!engine) {
        std::cerr << "tumbleverse: " << error << "\n";
        return 1;
    }
    if (quietLog(options)) keepLogInDataFolder(engine->dataDir());
    tv::setEngine(engine.get());
    // A window speaks the player's language; headless runs keep the fixed default.
    if (!options.headless) tv::PlayerSettings::applyLaunchLanguage();
    const int status = run(*engine, script, options);
    engine.reset();
    tv::setEngine(nullptr);
    return status;
}

