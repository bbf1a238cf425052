/*
 * Runs a headless engine on a small fixture scene and checks what one call of frame() does, in
 * which order and after how much game time. Scripts, routines, tweens and callbacks append words
 * to event lists, and the tests compare those lists after running frames. The fixture owns the
 * main list and the scripts reach it through a file-wide pointer, so that pointer is set before
 * the engine is created and cleared after it is destroyed. Work queued between two frames is seen
 * only once the next frame runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/script.h"

using namespace tv;

namespace {

std::vector<std::string>* journal = nullptr;

// Writes through journal without a null check, so the pointer has to be set for as long as a
// Recorder can be called, its destruction included.
struct Recorder : ComponentOf<Recorder, Script> {
    static constexpr std::string_view kType = "Recorder";
    void onStart() override { journal->push_back("start"); }
    void onPhysicsStep(float) override { journal->push_back("physics"); }
    void onUpdate(float) override { journal->push_back("update"); }
    void onDestroy() override { journal->push_back("destroyed"); }
};

// Marks two separate points of the same frame: the first wait resumes after the tweens, the second
// just before the end-of-frame callbacks. The list must outlive the routine, which keeps only the
// pointer.
Routine timeAndEnd(std::vector<std::string>* out) {
    co_await nextFrame();
    out->push_back("routine-frame");
    co_await endOfFrame();
    out->push_back("routine-end");
}

class EngineFrame : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &events;
        ComponentRegistry registry = builtinComponents();
        registry.add<Recorder>();
        EngineConfig config;
        config.headless = true;
        config.contentDir = std::filesystem::path(TV_SOURCE_DIR) / "tests/unit/engine/fixtures/content";
        // The process id keeps test programs that run side by side out of each other's data; the
        // removal below clears what an earlier run with the same id left.
        data = std::filesystem::temp_directory_path() / ("tv-engine-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        config.dataDir = data;
        std::string error;
        engine = Engine::create(config, registry, &error);
        ASSERT_NE(engine, nullptr) << error;
    }
    void TearDown() override {
        // The engine goes first, while the journal still points at a live list and the data folder
        // still exists.
        engine.reset();
        std::filesystem::remove_all(data);
        journal = nullptr;
    }
    std::vector<std::string> events;
    std::filesystem::path data;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(EngineFrame, RunsItsStepsInTheFixedOrder) {
    Node* probe = engine->canvas()->find("probe");
    ASSERT_NE(probe, nullptr);
    engine->frame(1.0f / 60);  // start-up frame: scripts start, no physics step owed yet
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update"}));
    events.clear();

    engine->tweens().delayedCall(0, [this] { events.push_back("tween"); });
    engine->routines().start(probe, "order", timeAndEnd(&events));
    engine->atEndOfFrame([this] { events.push_back("end-of-frame"); });
    // The 0.0167 s left from the first frame plus 0.02 s makes 0.0367 s, which owes exactly one
    // physics step of 0.02 s.
    engine->frame(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"physics", "update", "tween", "routine-frame", "routine-end",
                                                "end-of-frame"}));
    events.clear();

    engine->scene().destroy(probe);
    // With the 0.0167 s carried over, this frame owes a physics step as well, so the missing
    // "physics" shows that the destroyed node is left out of it.
    engine->frame(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"destroyed"})) << "a destroyed node gets no more calls";
}

TEST_F(EngineFrame, PhysicsStepsFollowTheClockAndBodiesFall) {
    Node* box = engine->canvas()->find("box");
    const float startY = box->position().y;
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "physics"), 50) << "one second owes 50 steps of 0.02 s";
    EXPECT_LT(box->position().y, startY) << "the box falls onto the floor";
    EXPECT_GT(box->position().y, -2.0f) << "and the floor holds it";
}

TEST_F(EngineFrame, DrawsTheSceneAndCapturesTheFrame) {
    // A single short frame owes no physics step, so the box is drawn where the scene places it,
    // before it falls.
    engine->frame(1.0f / 60);
    const RgbImage all = engine->capture(0, 0, 1136, 640);
    ASSERT_EQ(all.width, 1136);
    ASSERT_EQ(all.height, 640);
    const auto* corner = all.at(2, 2);
    EXPECT_EQ(corner[0], 0x20);
    EXPECT_EQ(corner[1], 0x40);
    EXPECT_EQ(corner[2], 0x60);
    // The red box sits 1 unit above the centre: screen (568, 220).
    const auto* box = all.at(568, 222);
    EXPECT_GT(box[0], 200);
    EXPECT_LT(box[1], 60);
    // Only 1136 - 1100 = 36 columns and 640 - 600 = 40 rows of the request lie inside the picture.
    const RgbImage part = engine->capture(1100, 600, 100, 100);
    EXPECT_EQ(part.width, 36) << "a capture past the edge is clipped";
    EXPECT_EQ(part.height, 40);
}

TEST_F(EngineFrame, StoreLivesInTheDataFolder) {
    engine->store().setInt("levelNo", 3);
    EXPECT_TRUE(std::filesystem::exists(data / "store.db"));
    EXPECT_EQ(engine->store().getInt("levelNo", -1), 3);
}

// A help card parked past the edge of a screen canvas stays out of sight however
// far the camera travels, and slides in relative to the view.
TEST_F(EngineFrame, ScreenCanvasKeepsTheCamerasCentre) {
    Node* ui = engine->scene().root().addChild(Node::create("uiCanvas"));
    ui->add<ScreenCanvas>();
    // At this scale the card's -1000, 180 becomes 10 units left of the canvas centre and 1.8 above
    // it.
    ui->localScale = {0.01f, 0.01f, 1};
    Node* card = ui->addChild(Node::create("card"));
    card->localPosition = {-1000, 180, 0};
    Node* cam = engine->camera();
    ASSERT_NE(cam, nullptr);
    const float halfWidth = engine->view().halfHeight * 1136.0f / 640.0f;
    for (float x : {0.0f, -10.0f, 25.0f}) {
        SCOPED_TRACE(x);
        // The canvas hangs on the scene root, not on the camera, so it takes the new centre only
        // when the next frame runs.
        cam->setPosition({x, 1.5f, cam->position().z});
        engine->frame(1.0f / 60);
        EXPECT_NEAR(card->position().x, x - 10, 1e-4);
        EXPECT_NEAR(card->position().y, 1.5f + 1.8f, 1e-4);
        EXPECT_GT(std::abs(card->position().x - x), halfWidth);
    }
}

namespace {

Routine waitThenMark(std::vector<std::string>* out, float seconds) {
    co_await wait(seconds);
    out->push_back("routine");
}

struct PausedRecorder : Recorder {
    PausedRecorder() { runsWhilePaused = true; }
};

}  // namespace

// A timed trap set for one second does not fire while the game is paused, and
// fires after the resume at the same game time; nothing else of play moves.
TEST_F(EngineFrame, APauseStopsTheGameClockAndEverythingThatRunsOnIt) {
    Node* probe = engine->canvas()->find("probe");
    Node* box = engine->canvas()->find("box");
    // Gets the scripts' start out of the way and puts the clock at 1/60 s before the timers are
    // set.
    engine->frame(1.0f / 60);
    std::vector<std::string> fired;
    double firedAt = -1;
    engine->tweens().delayedCall(1.0f, [&] {
        fired.push_back("trap");
        firedAt = engine->clock().time();
    });
    engine->routines().start(probe, "trap", waitThenMark(&fired, 1.0f));
    for (int i = 0; i < 30; ++i) engine->frame(1.0f / 60);  // half way

    engine->setPaused(true);
    // About half a second is left on both timers here, far less than the pause that follows.
    const double pausedAt = engine->clock().time();
    const float y = box->position().y;
    events.clear();
    for (int i = 0; i < 600; ++i) engine->frame(1.0f / 60);  // ten seconds of pause
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(engine->clock().time(), pausedAt);
    EXPECT_EQ(box->position().y, y) << "no physics step";
    EXPECT_TRUE(events.empty()) << "game scripts wait too";

    engine->setPaused(false);
    // Some 30 frames should be enough; the limit of 40 lets the test fail instead of looping for
    // ever if a timer was lost.
    for (int i = 0; i < 40 && fired.size() < 2; ++i) engine->frame(1.0f / 60);
    // Both fall due in the same frame, and tweens run before routines.
    EXPECT_EQ(fired, (std::vector<std::string>{"trap", "routine"}));
    // The timer was set at 1/60 s for one second later, and may fire up to one frame off that
    // time.
    EXPECT_NEAR(firedAt, 1.0 + 1.0 / 60, 1.0 / 60 + 1e-6) << "at the game time it was set for";
    EXPECT_LT(box->position().y, y) << "the box falls on";
}

TEST_F(EngineFrame, APausedFrameStillRunsTheScriptsMadeForIt) {
    auto menu = Node::create("menu");
    menu->add<PausedRecorder>();
    engine->canvas()->addChild(menu);
    engine->frame(1.0f / 60);
    engine->setPaused(true);
    events.clear();
    engine->frame(1.0f / 60);
    // Both kinds of recorder write the same word, so a second "update" would mean that the probe's
    // ordinary script ran too.
    EXPECT_EQ(events, (std::vector<std::string>{"update"})) << "only the pause menu's script";
}
