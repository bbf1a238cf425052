#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/localization/localization.h"
#include "platform/physics/physics_world.h"
#include "platform/png/rgb_image.h"
#include "platform/render/render_target.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_renderer.h"
#include "platform/routine/repeaters.h"
#include "platform/routine/routines.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_index.h"
#include "platform/store/settings_file.h"
#include "platform/store/store.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/wall_clock.h"
#include "platform/tween/tween_engine.h"

namespace tv {

struct EngineConfig {
    bool headless = false;
    std::filesystem::path contentDir;
    std::optional<std::filesystem::path> dataDir;
    // Painted sprites and synthesized clips kept between runs; none: made anew each run.
    std::optional<std::filesystem::path> cacheDir;
    std::optional<std::string> font;
    bool debugDraw = false;
    WindowRenderer renderer = kDefaultWindowRenderer;
    StoreSync storeSync = StoreSync::Synced;
    std::uint32_t seed = 1;
    std::string title = "Tumbleverse";
    // A phrase the window's title follows once the content is loaded; empty: `title` stays.
    std::string titleKey;
};

// Owns every engine service and runs the frame in its fixed order:
// events, physics steps (scripts, world, contacts, routines), per-frame scripts,
// tweens, timed routines and repeaters, draw, end-of-frame waiters, releases.
class Engine {
public:
    // Opens the window (or the headless surface), the store and the audio, and
    // loads the content folder through `registry`. Null with the reason on failure.
    static std::unique_ptr<Engine> create(const EngineConfig& config, const ComponentRegistry& registry,
                                          std::string* error);
    ~Engine();

    // One frame of dt seconds of game time. Window events are read here; the
    // headless runner feeds its input through input() before calling it.
    void frame(float dt);
    // Window mode: frames until the window is closed; returns the exit code.
    int runWindow();

    Scene& scene() { return scene_; }
    Node* canvas() const;     // the canvas root, the top node named "Canvas"
    Node* camera() const;     // the first active node with a Camera
    ViewMapping view() const;

    GameClock& clock() { return clock_; }
    WallClock& wallClock() { return wallClock_; }
    Random& random() { return random_; }
    TweenEngine& tweens() { return *tweens_; }
    Routines& routines() { return *routines_; }
    Repeaters& repeaters() { return *repeaters_; }
    PhysicsWorld& physics() { return *physics_; }
    PhysicsWorld& planePhysics() { return *planePhysics_; }
    Store& store() { return *store_; }
    // The player's settings, apart from the store's records.
    SettingsFile& settings() { return *settings_; }
    Localization& localization() { return localization_; }
    Mixer& mixer() { return *mixer_; }
    const ClipLibrary& clips() const { return *clips_; }
    Input& input() { return input_; }
    SceneRenderer& renderer() { return *renderer_; }
    // The sprites images draw; pictures decoded at run time are added here.
    SpriteAtlas& sprites() { return *sprites_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool headless() const { return config_.headless; }
    const std::string& title() const { return title_; }

    // Runs once after the next frame has been drawn (the frame's capture point).
    void atEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    // Pixels of the current frame (drawn now if this frame was not), clipped to
    // the design resolution.
    RgbImage capture(int x, int y, int w, int h);
    // Draws the scene as it is now; a capture until the next frame reads this picture.
    void drawNow();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // A paused game clock: no physics steps, tweens, timed callbacks, routines or
    // repeats, and only the scripts that run while paused get their frame. Input,
    // drawing and sound go on. Resuming picks up at the same game time.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // The window's desktop full screen; headless there is none.
    void toggleFullscreen();
    bool fullscreen() const;
    // With it on, the mouse cursor hides after two seconds without mouse motion
    // and shows again at the next motion (the game turns it on in play).
    void setCursorAutoHide(bool on) { cursorAutoHide_ = on; }
    bool cursorShown() const { return cursorShown_; }

    // Loads the content folder's scene anew at the end of this frame, after the
    // deferred destroys. Every node of the old scene goes first, and with them
    // every routine, tween, timed callback, repeat and physics body; then
    // `afterUnload` runs (the game puts its class-wide state back there), then the
    // new scene is hung in. Its scripts start in the next frame. Several requests
    // in one frame make one reload. A scene that does not load is logged and the
    // old one stays, without `afterUnload`. Templates, phrases and the sounds
    // already playing are kept.
    void reloadScene(std::function<void()> afterUnload = {});
    bool reloadPending() const { return reloadPending_; }

private:
    Engine() = default;
    void pollWindowEvents();
    // The enabled scripts a phase calls, as they are when it begins.
    std::vector<ScriptCall> activeScripts();
    void startNewScripts();
    void pinScreenCanvases();
    void runPhysicsStep();
    void runFrameScripts(float dt, bool paused);
    void tellFocus(bool focused);
    void updateCursor();
    void swapScene();

    EngineConfig config_;
    ComponentRegistry registry_;
    Scene scene_;
    // Mutable: the const look-ups fill it on first use after a tree change.
    mutable SceneIndex index_{scene_.root()};
    GameClock clock_;
    WallClock wallClock_;
    Random random_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Repeaters> repeaters_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PhysicsWorld> planePhysics_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<SettingsFile> settings_;
    Localization localization_;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<Mixer> mixer_;
    Input input_;
    std::unique_ptr<RenderTarget> target_;
    WindowTarget* window_ = nullptr;
    std::string title_;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> afterUnload_;
    bool reloadPending_ = false;
    bool sdlStarted_ = false;
    bool drawn_ = false;
    bool quit_ = false;
    bool paused_ = false;
    bool cursorAutoHide_ = false;
    bool cursorShown_ = true;
    std::uint64_t lastMouseMotion_ = 0;  // SDL ticks
};

}  // namespace tv
