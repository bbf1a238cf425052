/*
 * Turns touches and desktop keys into held flags that are polled frame by frame. holdButton
 * attaches the touch listeners for every control here. Left, Right and Up each keep one static
 * flag, which their onUpdate also writes from the keys on a PC, while Bts keeps a flag per
 * instance and walks the player itself.
 */
#include "controls/buttons.h"

#include <array>
#include <string_view>

#include "avatars/player.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

bool Left::isDown = false;
bool Right::isDown = false;
bool Up::isDown = false;

namespace {

constexpr std::array<std::string_view, 4> kUpKeys{"w", "up", "joy2", "joy16"};

// Desktop keys: the horizontal axis counts only when fully over.
void readAxis(bool& flag, float wanted) {
    // On a PC this overwrites the flag each frame, whatever a touch has set; an axis at -0.6
    // counts as not held.
    if (Game::isPc) flag = engine().input().axis("Horizontal") == wanted;
}

}  // namespace

void holdButton(Node& node, std::function<void(bool)> set, std::function<void()> released) {
    Button* button = node.get<Button>();
    if (!button) button = node.add<Button>();
    button->onPress.add([set] { set(true); });
    button->onEnter.add([set] { set(true); });
    button->onLeave.add([set] { set(false); });
    // The flag is cleared before the callback, so `released` already sees the button as up.
    // Leaving the button clears the flag without running the callback.
    button->onRelease.add([set, released = std::move(released)] {
        set(false);
        if (released) released();
    });
}

// Taking the edge as a member pointer lets one loop serve both presses and releases. An empty key
// list gives false.
bool anyKey(std::span<const std::string_view> keys, bool (Input::*edge)(std::string_view) const) {
    const Input& input = engine().input();
    for (std::string_view key : keys)
        if ((input.*edge)(key)) return true;
    return false;
}

void Left::onStart() {
    holdButton(*node(), [](bool down) { isDown = down; });
}

void Left::onUpdate(float) { readAxis(isDown, -1); }

void Right::onStart() {
    holdButton(*node(), [](bool down) { isDown = down; });
}

void Right::onUpdate(float) { readAxis(isDown, 1); }

void Up::onStart() {
    holdButton(*node(), [](bool down) { isDown = down; });
}

void Up::onUpdate(float) {
    if (!Game::isPc) return;
    if (anyKey(kUpKeys, &Input::keyPressed)) isDown = true;
    // Checked after the press, so a press and release within one frame leave the flag down as
    // false.
    if (anyKey(kUpKeys, &Input::keyReleased)) isDown = false;
}

void Bts::onStart() {
    // By handle, not `this`: a copied node copies the Button's listeners too.
    holdButton(*node(), [ref = NodeRef(node())](bool down) {
        if (Node* n = ref.get())
            if (auto* self = n->get<Bts>()) self->isDown = down;
    });
}

void Bts::onUpdate(float) {
    if (isDown && Player::own) Player::own->walk(1);
}

}  // namespace tv
