#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/system/clock.h"

namespace tv {

namespace {

void enableButtons(bool b, int no) {
    if (Game::game) Game::game->playerBtEnable(b, no, true);
}

// A lock asked for before start-up still needs a carrier for its timer.
Node* lockCarrier() {
    if (Node* n = InputManager::lock_obj.get()) return n;
    auto made = Node::create("lock_obj");
    InputManager::lock_obj = NodeRef(made);
    return engine().scene().root().addChild(made);
}

}  // namespace

void InputManager::lockScreen(float time, bool show_bts) {
    lockScreen_time = time / GameClock::kPhysicsStep;
    if (time <= 0) {
        // A running button timer is left alone: it still shows the buttons when it ends.
        isLock = false;
        enableButtons(show_bts, -1);
        return;
    }
    isLock = true;
    enableButtons(false, 2);
    if (!show_bts) return;
    Node* lock = lockCarrier();
    engine().tweens().kill(lock);
    engine().tweens().moveX(lock, 0, time)->setRelative().onComplete([] { enableButtons(true, -1); });
}

float InputManager::getLockTime_second() { return lockScreen_time * GameClock::kPhysicsStep; }

// The countdown runs in physics steps, apart from the button timer in frame time.
void InputManager::onPhysicsStep(float) {
    if (lockScreen_time > 0)
        lockScreen_time -= 1;
    else if (isLock)
        isLock = false;
}

}  // namespace tv
