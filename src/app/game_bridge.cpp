#include "app/game_bridge.h"

#include <map>

#include "avatars/player.h"
#include "avatars/player_man.h"
#include "avatars/twin_men.h"
#include "controls/focus.h"
#include "controls/input_manager.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"

namespace tv::app {

std::optional<std::string> GameBridge::state() const {
    static const std::map<Game::States, std::string> names{
        {Game::States::start, "start"},   {Game::States::playing, "playing"}, {Game::States::end, "end"},
        {Game::States::reLife, "reLife"}, {Game::States::said_lau, "said_lau"},
    };
    if (!Game::game) return std::nullopt;
    return names.at(Game::state);
}

std::optional<int> GameBridge::chapter() const {
    if (!Game::game) return std::nullopt;
    return Game::levelNo;
}

std::optional<bool> GameBridge::locked() const {
    if (!Game::game) return std::nullopt;
    return InputManager::isLock;
}

std::optional<std::string> GameBridge::ringAround() const {
    if (!Game::game) return std::nullopt;
    Node* around = Focus::ringShown() ? Focus::current() : nullptr;
    return around ? around->name() : "none";
}

bool GameBridge::play(int chapter) {
    // The scene starts on the first frame; a scenario may choose a chapter before it.
    if (!Game::game) engine_.frame(1.0f / 60.0f);
    if (!Game::game) return false;
    Game::levelNo = chapter;
    Tool::record("chooseNo", chapter);
    Tool::enableObj("start", false);
    Game::game->loadLevel(0);
    return true;
}

bool GameBridge::setDesktop(bool desktop) {
    Game::launchDesktop = desktop;
    if (Game::game) Game::isPc = desktop;
    return true;
}

// The avatar the player steers: the controlled twin, the line man's "man"
// (moving it moves all of him), else the node the chapter says is steered
// (Game.act_obj), else the figure.
Node* GameBridge::avatar() {
    // twin men
    if (Game::levelNo == 5 || Game::levelNo == 6)
        if (Node* man = controlledMan()) return man;
    // line man
    if (PlayerMan::own)
        if (Node* man = PlayerMan::own->man.get()) return man;
    if (Game::game)
        if (Node* steered = Game::game->act_obj.get(); steered && steered->activeInHierarchy()) return steered;
    return Player::own ? Player::own->node() : nullptr;
}

bool GameBridge::die(const std::string& tag, float delay, bool laugh) {
    if (!Game::game) return false;
    Game::game->playerDie(delay, tag, laugh);
    return true;
}

Node* GameBridge::levelRoot() { return Game::game ? Game::game->level_obj.get() : nullptr; }

}  // namespace tv::app
