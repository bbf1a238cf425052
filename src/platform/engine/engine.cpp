#include "platform/engine/engine.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"
#include "platform/engine/startup_content.h"
#include "platform/log/log.h"
#include "platform/png/png_file.h"
#include "platform/store/data_folder.h"
#include "platform/scene/components.h"
#include "platform/scene/script.h"

namespace tv {


std::unique_ptr<Engine> Engine::create(const EngineConfig& config, const ComponentRegistry& registry,
                                       std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<Engine> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::unique_ptr<Engine> e(new Engine());
    e->config_ = config;
    e->registry_ = registry;
    e->random_.seed(config.seed);
    // Parsing the sprites and sounds takes as long as opening a window: both at once.
    StartupContent content(config.contentDir);

    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // Headless runs repeat exactly, the time of day included.
        e->wallClock_.pin(1'798'000'000);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        // Audio is optional: try again without it.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return fail(std::string("cannot start SDL: ") + SDL_GetError() +
                        (config.headless ? "" : " (no display? try --headless)"));
    }
    e->sdlStarted_ = true;
    SDL_StopTextInput();
    // Pads: a game controller (SDL's own mappings) is opened when its device event
    // comes, at start and at every plug-in; any other joystick's buttons count as keys.
    if (!config.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (!SDL_IsGameController(i)) SDL_JoystickOpen(i);

    std::string why;
    // With no display SDL falls back to drivers that show nothing; a player would
    // stare at no window. Only an explicit SDL_VIDEODRIVER choice may use them.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!config.headless && (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail("no display available (SDL found only the \"" + driver +
                    "\" video driver: is DISPLAY or WAYLAND_DISPLAY set?); run with --headless");
    if (config.headless) {
        e->target_ = HeadlessTarget::create(&why);
    } else {
        auto window = WindowTarget::create(config.title, &why, config.renderer);
        e->window_ = window.get();
        e->target_ = std::move(window);
    }
    if (!e->target_) return fail(why);

    std::string fontWhy;
    const auto font = findFont(config.font, &fontWhy);
    if (!font) return fail(fontWhy);
    e->text_ = std::make_unique<TextRenderer>(*font);

    e->sprites_ = std::make_unique<SpriteAtlas>(e->target_->renderer(), config.cacheDir);
    e->clips_ = std::make_unique<ClipLibrary>(config.cacheDir);
    if (auto err = content.addTo(*e->sprites_, *e->clips_)) return fail(*err);
    e->renderer_ = std::make_unique<SceneRenderer>(*e->target_, *e->sprites_, *e->text_);
    e->renderer_->setDebugOverlay(config.debugDraw);

    auto folder = dataFolder(config.dataDir);
    if (!folder) return fail("no data folder: " + folder.error);
    e->dataDir_ = folder.path;
    sweepTempFiles(e->dataDir_);
    e->store_ = Store::open(e->dataDir_ / "store.db", config.storeSync);
    e->settings_ = std::make_unique<SettingsFile>(e->dataDir_ / "settings.txt");

    e->tweens_ = std::make_unique<TweenEngine>(e->random_);
    e->routines_ = std::make_unique<Routines>([raw = e.get()] { return raw->clock_.time(); });
    e->repeaters_ = std::make_unique<Repeaters>([raw = e.get()] { return raw->clock_.time(); });
    e->physics_ = std::make_unique<PhysicsWorld>(e->scene_, PhysicsWorldKind::Flat);
    e->planePhysics_ = std::make_unique<PhysicsWorld>(e->scene_, PhysicsWorldKind::Plane);

    ContentLoader loader(e->registry_);
    if (auto err = loader.loadFolder(config.contentDir, e->scene_, e->localization_)) return fail(err->describe());
    for (const auto& pair : loader.layerCollisions()) {
        e->physics_->setLayerCollision(pair.a, pair.b, pair.collide);
        e->planePhysics_->setLayerCollision(pair.a, pair.b, pair.collide);
    }
    e->localization_.setScene(&e->scene_.root());
    e->localization_.apply(e->scene_.root());
    e->title_ = config.title;
    if (!config.titleKey.empty() && e->localization_.has(config.titleKey)) {
        auto retitle = [raw = e.get(), key = config.titleKey] {
            raw->title_ = raw->localization_.text(key);
            if (raw->window_) raw->window_->setTitle(raw->title_);
        };
        retitle();
        e->localization_.onChange(retitle);
    }

    e->mixer_ = std::make_unique<Mixer>(*e->clips_);
    // A window makes every clip in the background; headless hears nothing, so a
    // clip there is only as long as its recipe says.
    if (config.headless) {
        e->clips_->keepLengthsOnly();
    } else {
        e->mixer_->openDevice();
        e->clips_->makeAllSoon();
    }
    logger().log("engine ready: content " + config.contentDir.string() + ", data " + e->dataDir_.string());
    // Every started script hears when the application gains or loses the focus.
    e->input_.onAppFocus.add([raw = e.get()](bool focused) { raw->tellFocus(focused); });
    return e;
}

Engine::~Engine() {
    // Scripts and bodies go before the services they use.
    renderer_.reset();
    mixer_.reset();
    scene_.root().visit([&](Node& n) {
        if (&n != &scene_.root()) scene_.destroy(&n);
    });
    scene_.flushDestroyed();
    physics_.reset();
    planePhysics_.reset();
    text_.reset();
    sprites_.reset();
    target_.reset();
    if (sdlStarted_) SDL_Quit();
}

Node* Engine::canvas() const { return const_cast<Scene&>(scene_).root().findChild("Canvas"); }

Node* Engine::camera() const { return index_.camera(); }

std::vector<ScriptCall> Engine::activeScripts() {
    std::vector<ScriptCall> out;
    for (const auto& call : index_.scripts())
        if (call.script->enabled) out.push_back(call);
    return out;
}

ViewMapping Engine::view() const {
    ViewMapping v;
    if (Node* cam = camera()) {
        v.camera = cam->position().xy();
        v.halfHeight = cam->get<Camera>()->halfHeight;
    }
    return v;
}

void Engine::startNewScripts() {
    // Most frames start nothing: look before copying the list.
    const auto& all = index_.scripts();
    if (std::none_of(all.begin(), all.end(),
                     [](const ScriptCall& c) { return !c.script->started && c.script->enabled; }))
        return;
    for (auto& call : activeScripts()) {
        if (call.script->started || !call.live()) continue;
        call.script->started = true;
        call.script->onStart();
    }
}

void Engine::runPhysicsStep() {
    const float dt = GameClock::kPhysicsStep;
    for (auto& call : activeScripts())
        if (call.script->started && call.live()) call.script->onPhysicsStep(dt);
    physics_->step(dt);
    planePhysics_->step(dt);
    physics_->dispatchContacts();
    planePhysics_->dispatchContacts();
    routines_->resumePhysicsStep();
    clock_.stepPhysics();
}

void Engine::runFrameScripts(float dt, bool paused) {
    for (auto& call : activeScripts())
        if (call.script->started && call.live() && (!paused || call.script->runsWhilePaused))
            call.script->onUpdate(dt);
    if (paused) return;
    for (auto* a : index_.animators())
        if (a->enabled) a->stateTime += dt * a->speed;
}

void Engine::tellFocus(bool focused) {
    for (auto& call : activeScripts())
        if (call.script->started && call.live()) call.script->onFocusChanged(focused);
}

void Engine::frame(float dt) {
    // 1. events
    if (window_) pollWindowEvents();
    const bool paused = paused_;
    startNewScripts();
    // 2. physics steps owed by the clock
    if (!paused) {
        const int steps = clock_.advance(dt);
        for (int i = 0; i < steps; ++i) runPhysicsStep();
    }
    // 3. per-frame scripts
    startNewScripts();
    runFrameScripts(dt, paused);
    if (!paused) {
        // 4. tweens (timed callbacks are tweens)
        tweens_->update(dt);
        // 5. routines waiting on time or the next frame, and repeated calls
        routines_->resumeTime(clock_.time());
        repeaters_->update(clock_.time());
    }
    pinScreenCanvases();
    // 6. draw: a captured frame always (a window's back buffer is not kept past a
    // present); otherwise a window draws when the picture changed, and headless
    // never (drawing changes nothing else, and software drawing is most of a
    // headless frame's cost)
    drawn_ = false;
    if (!endOfFrame_.empty()) {
        renderer_->draw(scene_);
        drawn_ = true;
    } else if (window_) {
        drawn_ = renderer_->drawIfChanged(scene_);
    }
    mixer_->advance(dt);
    // 7. end-of-frame waiters
    if (!paused) routines_->resumeEndOfFrame();
    auto waiters = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : waiters) fn();
    // 8. deferred destroys, then a requested reload
    scene_.flushDestroyed();
    if (reloadPending_) swapScene();
    // A window not drawn keeps showing the frame it showed.
    if (drawn_ || !window_) target_->present();
    if (window_) updateCursor();
    input_.beginFrame();
}

void Engine::pinScreenCanvases() {
    Node* cam = camera();
    if (!cam) return;
    const Vec3 c = cam->position();
    for (const auto& child : scene_.root().children())
        if (child->get<ScreenCanvas>()) child->setPosition({c.x, c.y, child->position().z});
}

void Engine::toggleFullscreen() {
    if (window_) window_->toggleFullscreen();
}

bool Engine::fullscreen() const { return window_ && window_->fullscreen(); }

void Engine::updateCursor() {
    constexpr std::uint64_t kHideAfterMs = 2000;
    const bool show = !cursorAutoHide_ || SDL_GetTicks64() - lastMouseMotion_ < kHideAfterMs;
    if (show == cursorShown_) return;
    cursorShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void Engine::reloadScene(std::function<void()> afterUnload) {
    reloadPending_ = true;
    if (afterUnload) afterUnload_.push_back(std::move(afterUnload));
}

void Engine::swapScene() {
    reloadPending_ = false;
    auto afterUnload = std::move(afterUnload_);
    afterUnload_.clear();
    // Read into a scene of its own first, so a broken file leaves the game playing.
    Scene fresh;
    Localization unusedPhrases;
    ContentLoader loader(registry_);
    if (auto err = loader.loadFolder(config_.contentDir, fresh, unusedPhrases)) {
        logger().error("engine: the scene cannot be reloaded, the old one stays: " + err->describe());
        return;
    }

    const auto old = scene_.root().children();
    for (const auto& node : old) scene_.destroy(node.get());
    scene_.flushDestroyed();
    // Callbacks not tied to a node would reach into the old scene: drop them all.
    tweens_ = std::make_unique<TweenEngine>(random_);
    routines_ = std::make_unique<Routines>([this] { return clock_.time(); });
    repeaters_ = std::make_unique<Repeaters>([this] { return clock_.time(); });
    endOfFrame_.clear();
    for (auto& fn : afterUnload) fn();

    const auto nodes = fresh.root().children();
    for (const auto& node : nodes) scene_.root().addChild(node->detach());
    for (const auto& pair : loader.layerCollisions()) {
        physics_->setLayerCollision(pair.a, pair.b, pair.collide);
        planePhysics_->setLayerCollision(pair.a, pair.b, pair.collide);
    }
    localization_.apply(scene_.root());
    logger().log("engine: scene reloaded from " + config_.contentDir.string());
}

RgbImage Engine::capture(int x, int y, int w, int h) {
    if (!drawn_) drawNow();
    return target_->readPixels(SDL_Rect{x, y, w, h});
}

void Engine::drawNow() {
    renderer_->draw(scene_);
    drawn_ = true;
}

void Engine::pollWindowEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (ev.type == SDL_MOUSEMOTION && ev.motion.which != SDL_TOUCH_MOUSEID) lastMouseMotion_ = SDL_GetTicks64();
        // Uncovered, resized, restored: what the window showed may be gone.
        if (ev.type == SDL_WINDOWEVENT || ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET)
            renderer_->redrawNext();
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat) {
            const auto key = ev.key.keysym.sym;
            const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                window_->toggleFullscreen();
                continue;
            }
            if (key == SDLK_F3) {
                renderer_->setDebugOverlay(!renderer_->debugOverlay());
                continue;
            }
        }
        input_.handle(ev, scene_, view());
    }
}

int Engine::runWindow() {
    constexpr double kFramePeriod = 1.0 / 60;
    std::uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        // A stall (window dragged, debugger) must not turn into a burst of steps.
        const float dt = static_cast<float>(std::min(0.1, (now - last) / freq));
        last = now;
        frame(dt);
        // A frame that presented nothing waited for no display refresh (nor does
        // one without vsync): sleep out the rest of the period instead of spinning.
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        if (spent < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
    }
    return 0;
}

}  // namespace tv
