/*
 * Filters taps and drags before they act on the game. takeTap locks the screen for half a second
 * with each tap it accepts, so quick repeats are dropped, and onClick then runs the object's
 * script. onDrag uses the frame's pointer motion to slide g0 and fit the water to the gap between
 * g0 and g1.
 */
#include <cmath>

#include "avatars/player.h"
#include "controls/input_manager.h"
#include "frame/tool.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "services/sound.h"

namespace tv {

namespace {

// The water between "g0" and "g1" keeps its area as the gap changes.
constexpr float kWaterWidth = 2.6f;
constexpr float kWaterArea = 6.7f;
constexpr float kWaterY = -7.1f;
constexpr float kGapMin = 2.0f;
constexpr float kGapMax = 4.1f;

}  // namespace

bool InputManager::takeTap(Node* obj) {
    if (!obj) return false;
    if (isLock) {
        logger().warning("click lock=" + obj->name());
        return false;
    }
    lockScreen(0.5f, false);
    if (Sound::own) Sound::own->soundAt("de", 0.5f, 0, true);
    return true;
}

void InputManager::onClick(Node* obj) {
    if (takeTap(obj)) runClickScript(*obj);
}

void InputManager::onDrag(Node* obj) { onDrag(obj, dragTouch); }

void InputManager::onDrag(Node* obj, const DragTouch& touch) {
    if (isLock || !obj || obj->name() != "bt_l1") return;
    if (Tool::getRecord("lau4_1", 0) != 1 || touch.count != 1 || touch.dx == 0) return;
    if (!Player::own) return;
    Node* g0 = Player::own->getLevelObj("g0");
    Node* g1 = Player::own->getLevelObj("g1");
    Node* water = Player::own->getLevelObj("water");
    if (!g0 || !g1 || !water) return;
    if (std::fabs(touch.dx) < 2) return;
    const Vec3 p0 = g0->position();
    const Vec3 p1 = g1->position();
    const float d = p1.x - p0.x;
    // The two scales always multiply to 6.7 / 2.6: a gap of 3.35 gives a height scale of 2, and a
    // wider gap gives a lower one.
    water->localScale = {d / kWaterWidth, kWaterArea / d, 1};
    water->setPosition({(p0.x + p1.x) / 2, kWaterY, 0});
    // Dragging right narrows the gap and dragging left widens it. Each limit blocks only its own
    // direction, so g0 can be pulled back from either end. A motion of 50 pixels moves it by 0.5.
    const bool mayMove = touch.dx > 0 ? d > kGapMin : d < kGapMax;
    if (mayMove) g0->setPosition({p0.x + touch.dx / 100, p0.y, p0.z});
}

}  // namespace tv
