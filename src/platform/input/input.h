#pragma once
#include <SDL.h>

#include <map>
#include <utility>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_state.h"
#include "platform/input/pointer_router.h"
#include "platform/input/text_entry.h"
#include "platform/scene/components.h"
#include "platform/scene/scene.h"
#include "platform/scene/signal.h"
#include "platform/scene/view.h"

namespace tv {

// Everything the player does to the game: pointers on UI nodes, keys and axes,
// typing into input fields, and the application's focus. Screen points are in
// design pixels (1136x640, y down).
class Input {
public:
    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Clears the per-frame key edges, wheel steps and pointer motion.
    void beginFrame();
    // Window mode: one SDL event.
    void handle(const SDL_Event& event, Scene& scene, const ViewMapping& view);

    // The same semantics without SDL events (headless runner, tests). Pointer 0 is
    // the mouse; other ids are fingers.
    void pointerDown(int id, Vec2 screen, Scene& scene, const ViewMapping& view);
    void pointerMove(int id, Vec2 screen, Scene& scene, const ViewMapping& view);
    void pointerUp(int id, Vec2 screen, Scene& scene, const ViewMapping& view);
    // Acting on a node directly, wherever it is on screen.
    void pressNode(int id, Node& node);
    void releaseNode(int id, Node& node, bool click = true);
    // A whole click: press, release and click; focuses an input field.
    void click(Node& node);

    // Drags. A pointer is held while the mouse button or the finger is down, or
    // after pressNode(); motion is in screen pixels and counts from the frame's start.
    int pointersDown() const;
    std::vector<HeldPointer> heldPointers() const { return pointers_.held(); }
    // How far the held pointer that moved last went this frame; zero when none moved.
    Vec2 pointerMotion() const;
    // The node that pointer went down on: it is being dragged. Null when none.
    Node* dragged() const;
    // The held pointer's release will not click: its press became a drag.
    void cancelClick(int id) { pointers_.cancelClick(id); }

    // Key names are SDL's key names in lower case: "left", "space", "return", "f3", "a".
    // A game controller's buttons are "pad " + SDL's button name ("pad a", "pad start",
    // "pad dpleft"); its left stick pushed past half way is "pad stickleft" and so on.
    void keyDown(std::string_view name);
    void keyUp(std::string_view name);
    bool key(std::string_view name) const { return keys_.held(name); }
    bool keyPressed(std::string_view name) const { return keys_.pressed(name); }
    bool keyReleased(std::string_view name) const { return keys_.released(name); }
    // "Horizontal": left/right arrows, A/D, a pad's d-pad and left stick; "Vertical":
    // down/up arrows, S/W, the d-pad and the stick.
    float axis(std::string_view name) const;

    // Mouse-wheel steps this frame: positive when turned away from the player.
    float wheel() const { return wheel_; }
    void wheelBy(float steps) { wheel_ += steps; }

    // Text typed into the focused input field, as SDL's text input delivers it.
    void textInput(std::string_view utf8);
    void focus(InputField& field);
    void endEdit(InputField& field, const std::string& text);
    InputField* focusedField() const { return text_.focused(); }

    void setAppFocus(bool focused);
    bool appFocused() const { return appFocused_; }
    Signal<bool> onAppFocus;

    Node* topTarget(Vec2 screen, Scene& scene, const ViewMapping& view) const;

private:
    using PointerCall = void (Input::*)(int, Vec2, Scene&, const ViewMapping&);
    // Ends the current edit unless `target` is the field; true when it ended one.
    bool endEditUnless(const Node* target);
    void onMouseButton(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onMouseMotion(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onFinger(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onKey(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onJoystickButton(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onText(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onWindow(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onPadDevice(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onPadButton(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void onPadAxis(const SDL_Event& e, Scene& scene, const ViewMapping& view);
    void setStick(SDL_JoystickID pad, std::string_view name, bool held);
    void onMouseWheel(const SDL_Event& e, Scene& scene, const ViewMapping& view);

    KeyState keys_;
    TextEntry text_;
    PointerRouter pointers_;
    bool appFocused_ = true;
    float wheel_ = 0;
    std::map<SDL_FingerID, int> touches_;
    int nextTouch_ = 1;
    mutable std::set<std::string, std::less<>> unknownAxes_;
    // Open game controllers (SDL closes them at its quit), and the stick
    // directions each one holds.
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::set<std::pair<SDL_JoystickID, std::string>> sticks_;
};

}  // namespace tv
