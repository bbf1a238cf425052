/*
 * Passes what the player does on to three helpers: the key state, the text entry and the pointer
 * router. Pointer calls look up the topmost node under the point, and a press outside the edited
 * field ends the edit before the router hears of it. beginFrame has to run before a frame's input,
 * or it would wipe the key edges just recorded.
 */
#include "platform/input/input.h"

#include <map>

#include "platform/input/pointer_target.h"
#include "platform/log/log.h"

namespace tv {

namespace {

using EditKey = void (TextEntry::*)();

// What a key does to the field being edited; every other key is swallowed there.
const std::map<std::string_view, EditKey, std::less<>>& editKeys() {
    static const std::map<std::string_view, EditKey, std::less<>> table{
        {"backspace", &TextEntry::backspace},
        {"return", &TextEntry::finish},
        {"keypad enter", &TextEntry::finish},
    };
    return table;
}

}  // namespace

// The router calls back with a node, and an enabled input field on it takes the focus. Capturing
// this is sound because an Input cannot be copied.
Input::Input()
    : pointers_([this](Node& node) {
          if (auto* field = node.get<InputField>(); field && field->enabled) text_.focus(*field);
      }) {
    text_.sync();
}

void Input::beginFrame() {
    keys_.beginFrame();
    pointers_.beginFrame();
    wheel_ = 0;
    text_.sync();
}

Node* Input::topTarget(Vec2 screen, Scene& scene, const ViewMapping& view) const {
    return topTargetAt(scene.root(), view.screenToWorld(screen));
}

// False means that no edit was running or that the target is the edited field itself, so a press
// inside the field keeps its edit.
bool Input::endEditUnless(const Node* target) {
    const InputField* field = text_.focused();
    if (!field || field->node() == target) return false;
    text_.finish();
    return true;
}

void Input::pointerDown(int id, Vec2 screen, Scene& scene, const ViewMapping& view) {
    Node* target = topTarget(screen, scene, view);
    // Ending the edit runs listeners that may change the tree under the pointer.
    if (endEditUnless(target)) target = topTarget(screen, scene, view);
    pointers_.down(id, target, screen);
}

void Input::pointerMove(int id, Vec2 screen, Scene& scene, const ViewMapping& view) {
    pointers_.move(id, topTarget(screen, scene, view), screen);
}

void Input::pointerUp(int id, Vec2 screen, Scene& scene, const ViewMapping& view) {
    pointers_.up(id, topTarget(screen, scene, view), screen);
}

void Input::pressNode(int id, Node& node) {
    endEditUnless(&node);
    pointers_.pressNode(id, node);
}

void Input::releaseNode(int id, Node& node, bool click) { pointers_.releaseNode(id, node, click); }

void Input::click(Node& node) {
    endEditUnless(&node);
    pointers_.click(node);
}

int Input::pointersDown() const { return static_cast<int>(pointers_.held().size()); }

Vec2 Input::pointerMotion() const {
    const auto moved = pointers_.lastMoved();
    return moved ? moved->motion : Vec2{};
}

Node* Input::dragged() const {
    const auto moved = pointers_.lastMoved();
    return moved ? moved->pressed : nullptr;
}

void Input::keyDown(std::string_view name) {
    if (text_.focused()) {
        // The key state hears nothing of a press during an edit, so typing "a" does not push the
        // Horizontal axis.
        if (auto it = editKeys().find(name); it != editKeys().end()) (text_.*(it->second))();
        return;
    }
    keys_.press(name);
}

// Releases pass even during an edit, so a key held when the field got the focus does not stay
// held.
void Input::keyUp(std::string_view name) { keys_.release(name); }

float Input::axis(std::string_view name) const {
    // emplace succeeds only for a new name, so a wrong axis read in every frame logs one warning.
    if (!KeyState::isAxis(name) && unknownAxes_.emplace(name).second)
        logger().warning("input: no axis named \"" + std::string(name) + "\"; it reads 0");
    return keys_.axis(name);
}

void Input::textInput(std::string_view utf8) { text_.type(utf8); }

void Input::focus(InputField& field) { text_.focus(field); }

void Input::endEdit(InputField& field, const std::string& text) { text_.endEdit(field, text); }

void Input::setAppFocus(bool focused) {
    appFocused_ = focused;
    onAppFocus(focused);
}

}  // namespace tv
