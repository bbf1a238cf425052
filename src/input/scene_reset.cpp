/*
 * Puts the static state shared by the game, input, player and sound classes back to fixed values
 * in one call, so that no static pointer still names an object of an earlier scene. Until Gui::own
 * and Game::game are set again, runClickScript returns at once.
 */
#include "input/scene_reset.h"

#include "events/game_event.h"
#include "events/input_event.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "input/buttons.h"
#include "input/gui.h"
#include "input/input_manager.h"
#include "player/player.h"
#include "services/sound.h"

namespace tv {

void resetSceneStatics() {
    Game::game = nullptr;
    Game::state = Game::States::start;
    Game::levelNo = -1;
    Game::delay_obj.reset();
    Game::gameInfo_time = 0;
    Tool::instance = nullptr;
    Tool::pre_name.clear();
    Gui::own = nullptr;
    Player::own = nullptr;
    Sound::own = nullptr;
    GameEvent::instance = nullptr;
    InputEvent::instance = nullptr;
    InputManager::instance = nullptr;
    InputManager::lock_obj.reset();
    InputManager::dragTouch = {};
    Left::isDown = Right::isDown = Up::isDown = Act::isDown = false;
    Act::sign = 3;
}

}  // namespace tv
