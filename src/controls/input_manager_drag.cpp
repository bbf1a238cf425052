#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "platform/engine/engine.h"

namespace tv {

void InputManager::onUpdate(float) {
    const Input& in = engine().input();
    dragTouch = {in.pointersDown(), in.pointerMotion().x};
    // Only a pointer that moved this frame drags; onDrag picks its own objects.
    if (Node* dragged = in.dragged()) onDrag(dragged);
}

}  // namespace tv
