/*
 * Flips the lever, plays its sound and marks it spent at once, while the ship is looked up only
 * when the delay runs out, so a level without one by then skips both move and sound.
 */
#include "creatures/boat_call_ch2.h"

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kBoatWait = 1;
constexpr float kBoatX = 34;
constexpr float kBoatTime = 2;

}  // namespace

void callBoat(Node& lever) {
    lever.localScale = {-1, 1, lever.localScale.z};
    Sound::play("de");
    Game::delay_do(
        [] {
            Node* ship = Tool::getLevel_tr("level2_1/ship");
            if (!ship) return;
            engine().tweens().moveX(ship, kBoatX, kBoatTime);
            Sound::play("ship");
        },
        kBoatWait);
    Tool::spend(&lever);
}

}  // namespace tv
