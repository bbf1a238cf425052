#include <cmath>

#include "platform/input/input.h"
#include "platform/log/log.h"

namespace tv {

namespace {

// The stick counts as a pushed direction past half way and lets go under a
// third, so a thumb resting near the edge does not flicker.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.33f;

struct StickAxis {
    SDL_GameControllerAxis axis;
    const char* negative;
    const char* positive;
};

constexpr StickAxis kStickAxes[]{
    {SDL_CONTROLLER_AXIS_LEFTX, "pad stickleft", "pad stickright"},
    // SDL's y grows downwards.
    {SDL_CONTROLLER_AXIS_LEFTY, "pad stickup", "pad stickdown"},
};

}  // namespace

void Input::onPadDevice(const SDL_Event& e, Scene&, const ViewMapping&) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is the device index here; the pad is known by its instance id after.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            logger().warning(std::string("input: cannot open a game controller: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.emplace(id, pad).second) {
            const char* name = SDL_GameControllerName(pad);
            logger().log(std::string("input: game controller ") + (name ? name : "?") + " connected");
        }
        return;
    }
    auto it = pads_.find(e.cdevice.which);
    if (it == pads_.end()) return;
    // Whatever the pad held is let go, or a walk would go on without it.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
            keyUp(std::string("pad ") + name);
    for (const StickAxis& a : kStickAxes) {
        setStick(it->first, a.negative, false);
        setStick(it->first, a.positive, false);
    }
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    logger().log("input: game controller disconnected");
}

void Input::onPadButton(const SDL_Event& e, Scene&, const ViewMapping&) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    if (!name) return;
    const std::string key = std::string("pad ") + name;
    if (e.type == SDL_CONTROLLERBUTTONDOWN)
        keyDown(key);
    else
        keyUp(key);
}

void Input::onPadAxis(const SDL_Event& e, Scene&, const ViewMapping&) {
    for (const StickAxis& a : kStickAxes) {
        if (e.caxis.axis != a.axis) continue;
        const float v = static_cast<float>(e.caxis.value) / 32767.0f;
        for (const auto& [name, sign] : {std::pair{a.negative, -1.0f}, std::pair{a.positive, 1.0f}}) {
            const float push = v * sign;
            const bool held = sticks_.contains({e.caxis.which, name});
            if (!held && push >= kStickPress) setStick(e.caxis.which, name, true);
            if (held && push < kStickRelease) setStick(e.caxis.which, name, false);
        }
    }
}

void Input::setStick(SDL_JoystickID pad, std::string_view name, bool held) {
    const std::pair<SDL_JoystickID, std::string> entry{pad, std::string(name)};
    if (held) {
        if (sticks_.insert(entry).second) keyDown(name);
        return;
    }
    if (sticks_.erase(entry) == 0) return;
    // Another pad may still push the same way.
    for (const auto& [other, dir] : sticks_)
        if (dir == name) return;
    keyUp(name);
}

}  // namespace tv
