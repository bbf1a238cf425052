/*
 * Statics outlive a scene, so a reload leaves them as they were, and this function assigns them by
 * hand. A new static in one of these classes keeps its old value across a reload unless it is
 * reset here too.
 */
#include "frame/scene_reset.h"

#include "avatars/player.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "screens/gui.h"
#include "screens/input_event.h"
#include "services/ad.h"
#include "services/game_center.h"
#include "services/sound.h"

namespace tv {

void resetSceneStatics() {
    Game::game = nullptr;
    Game::state = Game::States::start;
    Game::levelNo = -1;
    Game::delay_obj.reset();
    Game::gameInfo_time = 0;
    Tool::instance = nullptr;
    // With no name remembered, fixedCam moves the camera even to the point used last.
    Tool::pre_name.clear();
    Gui::own = nullptr;
    Player::own = nullptr;
    Sound::own = nullptr;
    GameCenter::own = nullptr;
    Ad::instance = nullptr;
    GameEvent::instance = nullptr;
    InputEvent::instance = nullptr;
    InputManager::instance = nullptr;
    InputManager::lock_obj.reset();
    InputManager::dragTouch = {};
    Left::isDown = Right::isDown = Up::isDown = Act::isDown = false;
    Act::sign = 3;
}

}  // namespace tv
