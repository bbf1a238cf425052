/*
 * Connects nodes to clicks and keyboard focus, slides the on-screen button group in and out, and
 * plays sounds at once or after a delay.
 */
#include "controls/focus.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kBtsShownY = -13;
constexpr float kBtsHiddenY = -130;
constexpr float kBtsMoveTime = 0.1f;

}  // namespace

void Tool::addBt_act(Node* tr) {
    if (!tr) return;
    Button* bt = tr->get<Button>();
    if (!bt) bt = tr->add<Button>();
    // The handler outlives this call, so it holds a NodeRef and does nothing once the node is
    // gone. Each call adds another handler, even when the Button is reused.
    bt->onClick.add([ref = NodeRef(tr)] {
        if (Node* n = ref.get()) InputManager::onClick(n);
    });
}

void Tool::showBt(bool b) {
    Node* bts = engine().scene().findActive("bts");
    logger().log("set bt:" + (bts ? bts->name() : std::string("null")));
    if (Node* group = getCavTr("playing/bts"))
        engine().tweens().localMoveY(group, b ? kBtsShownY : kBtsHiddenY, kBtsMoveTime);
}

void Tool::toFocus(Node* obj) {
    if (!Game::isPc || !obj) return;
    Focus::set(obj);
    if (InputField* field = obj->get<InputField>()) engine().input().focus(*field);
}

void Tool::sound_de(const std::string& name, float de) {
    // A zero delay plays within this call instead of going through the game's timer.
    if (de == 0)
        Sound::play(name);
    else
        Game::delay_do([name] { Sound::play(name); }, de);
}

}  // namespace tv
