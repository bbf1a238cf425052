/*
 * Checks that the engine's title follows the chosen language when its key has a phrase, and
 * otherwise stays the configured text. The fixture writes a minimal scene and one phrase, but
 * leaves the engine to start(), so that a test can set the title key first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

// A scene of a camera and a canvas, and a phrase for the title.
class WindowTitle : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        const auto content = dir / "content";
        std::filesystem::create_directories(content);
        std::ofstream(content / "scene.json") << R"({"children": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Canvas", "scale": [0.01, 0.01]}]})";
        std::ofstream(content / "phrases.json") << R"({"name": {"Chinese": "翻滚", "English": "Tumble"}})";
        config.headless = true;
        config.contentDir = content;
        config.dataDir = dir / "data";
        config.title = "Fixed";
    }
    std::unique_ptr<Engine> start() {
        // EXPECT is used because ASSERT cannot return from a function with a result; callers check
        // for null themselves.
        std::string error;
        auto engine = Engine::create(config, builtinComponents(), &error);
        EXPECT_NE(engine, nullptr) << error;
        return engine;
    }

    EngineConfig config;
};

}  // namespace

TEST_F(WindowTitle, FollowsTheLanguageFromTheStart) {
    config.titleKey = "name";
    auto engine = start();
    ASSERT_NE(engine, nullptr);
    // No language has been set yet, so this is the title the engine starts with.
    EXPECT_EQ(engine->title(), "翻滚");
    ASSERT_TRUE(engine->localization().setLanguage("English"));
    EXPECT_EQ(engine->title(), "Tumble");
    ASSERT_TRUE(engine->localization().setLanguage("Chinese"));
    EXPECT_EQ(engine->title(), "翻滚");
}

TEST_F(WindowTitle, StaysAsGivenWithoutAPhrase) {
    // No key at all and a key without a phrase must end alike. Each pass destroys its engine
    // before the next one opens the same data folder.
    for (const char* key : {"", "missing"}) {
        config.titleKey = key;
        auto engine = start();
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->localization().setLanguage("English"));
        EXPECT_EQ(engine->title(), "Fixed") << key;
    }
}
