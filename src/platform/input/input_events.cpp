/*
 * Turns SDL events into the calls that can also be made without SDL. handle looks the event type
 * up in a table and passes the event to one handler; types not listed are dropped. The handlers
 * translate device data: fingers get pointer ids, keys and buttons get names, wheel steps get one
 * common sign. From there pointerDown, keyDown and the like do the work, so both ways of feeding
 * input behave alike.
 */
#include <unordered_map>

#include "platform/input/input.h"
#include "platform/input/key_names.h"

namespace tv {

namespace {

// On the 1136x640 design a finger at (0.5, 0.25) gives (568, 160).
Vec2 fingerPoint(const SDL_TouchFingerEvent& f) {
    // With a logical size set, SDL gives finger positions as fractions of it.
    return {f.x * ViewMapping::kWidth, f.y * ViewMapping::kHeight};
}

}  // namespace

void Input::handle(const SDL_Event& event, Scene& scene, const ViewMapping& view) {
    using Handler = void (Input::*)(const SDL_Event&, Scene&, const ViewMapping&);
    static const std::unordered_map<Uint32, Handler> handlers{
        {SDL_MOUSEBUTTONDOWN, &Input::onMouseButton},
        {SDL_MOUSEBUTTONUP, &Input::onMouseButton},
        {SDL_MOUSEMOTION, &Input::onMouseMotion},
        {SDL_MOUSEWHEEL, &Input::onMouseWheel},
        {SDL_FINGERDOWN, &Input::onFinger},
        {SDL_FINGERMOTION, &Input::onFinger},
        {SDL_FINGERUP, &Input::onFinger},
        {SDL_KEYDOWN, &Input::onKey},
        {SDL_KEYUP, &Input::onKey},
        {SDL_JOYBUTTONDOWN, &Input::onJoystickButton},
        {SDL_JOYBUTTONUP, &Input::onJoystickButton},
        {SDL_CONTROLLERDEVICEADDED, &Input::onPadDevice},
        {SDL_CONTROLLERDEVICEREMOVED, &Input::onPadDevice},
        {SDL_CONTROLLERBUTTONDOWN, &Input::onPadButton},
        {SDL_CONTROLLERBUTTONUP, &Input::onPadButton},
        {SDL_CONTROLLERAXISMOTION, &Input::onPadAxis},
        {SDL_TEXTINPUT, &Input::onText},
        {SDL_WINDOWEVENT, &Input::onWindow},
    };
    text_.sync();
    if (auto it = handlers.find(event.type); it != handlers.end()) (this->*(it->second))(event, scene, view);
}

void Input::onMouseButton(const SDL_Event& e, Scene& scene, const ViewMapping& view) {
    // Touches come as finger events too; their mouse copies would press twice.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const PointerCall call = e.type == SDL_MOUSEBUTTONDOWN ? &Input::pointerDown : &Input::pointerUp;
    (this->*call)(PointerRouter::kMouse, {float(e.button.x), float(e.button.y)}, scene, view);
}

void Input::onMouseMotion(const SDL_Event& e, Scene& scene, const ViewMapping& view) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    pointerMove(PointerRouter::kMouse, {float(e.motion.x), float(e.motion.y)}, scene, view);
}

void Input::onFinger(const SDL_Event& e, Scene& scene, const ViewMapping& view) {
    const SDL_FingerID finger = e.tfinger.fingerId;
    // Ids count up from 1, apart from the mouse's 0, and a lifted finger's id is not given out
    // again: two taps in a row get 1, then 2.
    if (e.type == SDL_FINGERDOWN) touches_[finger] = nextTouch_++;
    auto it = touches_.find(finger);
    // Motion or release of a finger whose press was not seen has no id and is dropped.
    if (it == touches_.end()) return;
    static const std::unordered_map<Uint32, PointerCall> calls{
        {SDL_FINGERDOWN, &Input::pointerDown},
        {SDL_FINGERMOTION, &Input::pointerMove},
        {SDL_FINGERUP, &Input::pointerUp},
    };
    // Copied out first, because the erase leaves the iterator invalid.
    const int id = it->second;
    if (e.type == SDL_FINGERUP) touches_.erase(it);
    (this->*calls.at(e.type))(id, fingerPoint(e.tfinger), scene, view);
}

// Key repeats arrive as further downs. KeyState ignores them, while an edited field acts on each,
// so a held backspace is applied again and again.
void Input::onKey(const SDL_Event& e, Scene&, const ViewMapping&) {
    const std::string name = keyName(e.key.keysym.sym);
    if (e.type == SDL_KEYDOWN)
        keyDown(name);
    else
        keyUp(name);
}

void Input::onJoystickButton(const SDL_Event& e, Scene&, const ViewMapping&) {
    // A game controller speaks by its named buttons (pad events) instead.
    if (pads_.contains(e.jbutton.which)) return;
    // Button 0 gives "joy0". The device is not part of the name, so button 0 of two joysticks
    // shares one held state.
    const std::string name = "joy" + std::to_string(e.jbutton.button);
    if (e.type == SDL_JOYBUTTONDOWN)
        keyDown(name);
    else
        keyUp(name);
}

void Input::onText(const SDL_Event& e, Scene&, const ViewMapping&) { textInput(e.text.text); }

void Input::onWindow(const SDL_Event& e, Scene&, const ViewMapping&) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        setAppFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

void Input::onMouseWheel(const SDL_Event& e, Scene&, const ViewMapping&) {
    const float steps = e.wheel.preciseY;
    // A flipped wheel reports the opposite sign: -1.5 becomes 1.5, so wheel() stays positive for
    // turning away.
    wheelBy(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
}

}  // namespace tv
