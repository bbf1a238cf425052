#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace tv {

namespace {

// A ray straight into the screen meets what holds the touched point.
constexpr Vec2 kIntoScreen{0, 0.001f};

}  // namespace

// One touch gives at most one click however long it is held; a second finger
// ends the touch.
void InputManager::getTouch() {
    const Input& in = engine().input();
    const auto held = in.heldPointers();
    if (held.size() == 1 && touch_a != 1) {
        touch_a = 1;
        start_pt = held.front().position;
        const Vec2 at = engine().view().screenToWorld(start_pt);
        const auto hit =
            engine().planePhysics().linecast(at, at + kIntoScreen, 1u << kTouchLayer, true, true);
        if (!hit || !hit->node) {
            logger().log("tap:no obj");
            return;
        }
        clickObj = NodeRef(hit->node);
        onClick(hit->node);
        return;
    }
    if (held.size() != 1 && touch_a > 0) {
        clickObj = NodeRef();
        touch_a = 0;
    }
}

}  // namespace tv
