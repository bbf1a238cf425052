#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "platform/tween/tween_engine.h"
#include "screens/gui.h"

namespace tv {

namespace {

constexpr float kWobbleAngle = 14;
constexpr float kWobbleTime = 0.2f;

}  // namespace

// A player sent back at every "play" is shown the way on: the settings gear rocks
// and a short line beside it says the story goes on in there.
void Gui::showSetHint() {
    Node* gear = Tool::getCavTr("start/set_icon");
    Node* hint = Tool::getCavTr("start/set_hint");
    if (!gear || !hint) return;
    hint->setActive(true);
    TweenEngine& tweens = engine().tweens();
    tweens.kill(gear);
    gear->localEuler = {0, 0, -kWobbleAngle};
    tweens.rotate(gear, {0, 0, kWobbleAngle}, kWobbleTime)->setLoops(-1, LoopType::Yoyo);
}

void Gui::hideSetHint() {
    if (Node* hint = Tool::getCavTr("start/set_hint")) hint->setActive(false);
    if (Node* gear = Tool::getCavTr("start/set_icon")) {
        engine().tweens().kill(gear);
        gear->localEuler = {};
    }
}

}  // namespace tv
