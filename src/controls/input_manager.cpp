/*
 * Holds the shared input state and fills in the screen measurements at start-up. onStart takes the
 * bounds from the view, creates the lock node, classifies the screen's shape and lays out the
 * controls. setUi has to come after the bounds, since it places the controls relative to lBound.
 */
#include "controls/input_manager.h"

#include <charconv>
#include <string>

#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace tv {

InputManager* InputManager::instance = nullptr;
bool InputManager::isLock = false;
float InputManager::lockScreen_time = 0;
NodeRef InputManager::lock_obj;
int InputManager::screen_width = 0;
int InputManager::screen_height = 0;
float InputManager::lBound = 0;
float InputManager::dBound = 0;
float InputManager::screen_w = 0;
bool InputManager::isIphone5 = false;
bool InputManager::isIpad = false;
bool InputManager::isIpod = false;
InputManager::DragTouch InputManager::dragTouch;

namespace {

// Gives the fewest digits that read back as the same float: 0.1f becomes "0.1", where
// std::to_string would give "0.100000".
std::string shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

void InputManager::onStart() {
    instance = this;
    // Every window is letter-boxed to the design resolution, so that is the screen.
    screen_width = ViewMapping::kWidth;
    screen_height = ViewMapping::kHeight;
    const ViewMapping view = engine().view();
    // Taken from the camera as it stands at start-up; a later camera move does not update these
    // bounds here.
    lBound = view.camera.x - view.halfWidth();
    dBound = view.camera.y - view.halfHeight;
    screen_w = (view.camera.x + view.halfWidth()) - lBound;
    // lockScreen runs its button timer as a tween on this empty node, so nothing visible moves.
    auto lock = Node::create("lock_obj");
    lock_obj = NodeRef(lock);
    engine().scene().root().addChild(lock);
    logger().log("xBound=" + shortest(lBound));
    logger().log("screen_width=" + std::to_string(screen_width) + ",screen_height=" + std::to_string(screen_height));
    classifyScreen(screen_width, screen_height);
    setUi();
}

void InputManager::classifyScreen(int w, int h) {
    isIphone5 = isIpad = isIpod = false;
    // The casts avoid integer division, which would turn 960 by 640 into 1 instead of 1.5. That
    // 1.5 falls between the limits and sets isIpod, while 1024 by 768 gives about 1.33 and sets
    // isIpad.
    const float r = static_cast<float>(w) / static_cast<float>(h);
    if (r > 1.7f) {
        isIphone5 = true;
        logger().log("is iphone5:");
    } else if (r < 1.4f) {
        isIpad = true;
        logger().log("is ipad");
    } else {
        isIpod = true;
        logger().log("is ipod");
    }
}

}  // namespace tv
