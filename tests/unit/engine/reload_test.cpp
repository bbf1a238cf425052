/*
 * Checks that a scene reload swaps the whole scene at the end of a frame, and that a scene file
 * that cannot be read leaves the running scene alone. The fixture works on its own copy of the
 * content and runs one frame, so the first Recorder has already started when a test begins. Each
 * Recorder signs its words with a running number, which tells the old scene's script from the new
 * one's. A reload request only marks the work; the next frame() carries it out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/script.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

std::vector<std::string>* journal = nullptr;

// Writes what happens to it, tagged with its generation so old and new differ.
struct Recorder : ComponentOf<Recorder, Script> {
    static constexpr std::string_view kType = "Recorder";
    static inline int made = 0;
    // The first Recorder of a test is number 1 and the one made by a reload is number 2, provided
    // the counter is reset before the engine loads the scene.
    int generation = ++made;
    std::string tag(const char* what) const { return std::string(what) + std::to_string(generation); }
    void onStart() override { journal->push_back(tag("start")); }
    void onDestroy() override { journal->push_back(tag("destroyed")); }
};

// The text is taken by value because the routine resumes long after the caller's argument is gone.
Routine afterAWhile(std::vector<std::string>* out, std::string what) {
    co_await wait(0.1);
    out->push_back(what);
}

// A copy of the engine fixture's content in a scratch folder, so a test may break it.
class SceneReload : public ScratchFolder {
protected:
    void SetUp() override {
        // The base class comes first here and last in TearDown: the content and data folders lie
        // inside its scratch folder, and the engine uses them until it is destroyed.
        ScratchFolder::SetUp();
        journal = &events;
        Recorder::made = 0;
        content = dir / "content";
        std::filesystem::copy(std::filesystem::path(TV_SOURCE_DIR) / "tests/unit/engine/fixtures/content", content,
                              std::filesystem::copy_options::recursive);
        ComponentRegistry registry = builtinComponents();
        registry.add<Recorder>();
        EngineConfig config;
        config.headless = true;
        config.contentDir = content;
        config.dataDir = dir / "data";
        std::string error;
        engine = Engine::create(config, registry, &error);
        ASSERT_NE(engine, nullptr) << error;
        // Leaves "start1" in the list; a test that does not want it clears the list itself.
        engine->frame(1.0f / 60);
    }
    void TearDown() override {
        engine.reset();
        journal = nullptr;
        ScratchFolder::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60);
    }

    std::vector<std::string> events;
    std::filesystem::path content;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(SceneReload, GivesAFreshSceneAndNothingReachesTheOldOne) {
    Node* box = engine->canvas()->find("box");
    frames(30);  // the box falls
    const float fallenY = box->position().y;
    ASSERT_LT(fallenY, 0.99f);
    // Unlike the raw pointer, the reference turns null once its node is gone. After the reload,
    // box may only be compared, not followed.
    const NodeRef oldBox(box);
    const std::size_t bodies = engine->physics().bodyCount();

    // Callbacks of every kind, tied to old nodes, to the root that stays, and to none.
    Node* probe = engine->canvas()->find("probe");
    // The timed callbacks here are due after 0.05 s or more, later than the 1/60 s frame that
    // reloads, so one that shows up afterwards has survived the old scene.
    engine->tweens().delayedCall(0.1f, [this] { events.push_back("tween"); });
    engine->tweens().moveX(box, 3, 0.5f);
    engine->routines().start(probe, "owned", afterAWhile(&events, "routine"));
    engine->routines().start(&engine->scene().root(), "on root", afterAWhile(&events, "root routine"));
    engine->repeaters().repeat(&engine->scene().root(), "tick", 0.05f, 0.05f, [this] { events.push_back("repeat"); });
    engine->atEndOfFrame([this] { events.push_back("end-of-frame"); });
    events.clear();

    engine->reloadScene([this] { events.push_back("afterUnload"); });
    // This request brings no callback, and must neither drop the first one's nor make the scene
    // load twice.
    engine->reloadScene();  // a second request in the same frame is the same reload
    EXPECT_TRUE(engine->reloadPending());
    EXPECT_EQ(engine->canvas()->find("box"), box) << "the old scene plays out its frame";
    engine->frame(1.0f / 60);
    EXPECT_FALSE(engine->reloadPending());
    EXPECT_EQ(events, (std::vector<std::string>{"end-of-frame", "destroyed1", "afterUnload"}))
        << "the old scene is gone before the game's reset runs, and the new one has not started";
    EXPECT_EQ(oldBox.get(), nullptr);

    Node* fresh = engine->canvas()->find("box");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, box);
    EXPECT_FLOAT_EQ(fresh->position().y, 1.0f) << "as the content file places it";
    EXPECT_EQ(engine->tweens().activeCount(), 0u);
    EXPECT_EQ(engine->routines().count(), 0u);
    EXPECT_FALSE(engine->repeaters().isRepeating(&engine->scene().root(), "tick"));

    events.clear();
    // One second is longer than the longest delay set above, the half-second move, so any leftover
    // would have shown itself by now.
    frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"start2"})) << "only the new scene's script starts";
    EXPECT_NEAR(fresh->position().x, 0, 1e-4) << "no tween of the old scene moves the new box";
    EXPECT_LT(fresh->position().y, 1.0f) << "the new box has a body and falls";
    // Too high a count would mean old bodies still in the physics world, too low a count new nodes
    // without theirs.
    EXPECT_EQ(engine->physics().bodyCount(), bodies) << "the old bodies are gone, the new ones in";
}

TEST_F(SceneReload, ABrokenSceneFileKeepsTheOldScene) {
    Node* box = engine->canvas()->find("box");
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before the reload reads it.
    std::ofstream(content / "scene.json") << "{ \"children\": [ ";
    // Limits the search below to log lines written from here on.
    const auto mark = logger().nextSeq();
    bool reset = false;
    engine->reloadScene([&reset] { reset = true; });
    engine->frame(1.0f / 60);
    // The callback resets the game's own state, which must not happen while the old scene plays
    // on.
    EXPECT_FALSE(reset);
    EXPECT_EQ(engine->canvas()->find("box"), box);
    bool told = false;
    for (const auto& line : logger().since(mark))
        told = told || line.text.find("the scene cannot be reloaded") != std::string::npos;
    EXPECT_TRUE(told);
    frames(2);
    // Still just the entry from SetUp: the old script was neither destroyed nor started again.
    EXPECT_EQ(events, (std::vector<std::string>{"start1"}));
}
