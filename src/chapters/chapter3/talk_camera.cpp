#include <algorithm>

#include "avatars/player.h"
#include "chapters/chapter3/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr float kPanTime = 0.5f;
constexpr float kRoomRight = 1.2f;  // from the man's middle to the screen's edge

// The camera glides to x, the buttons and the top bar with it.
void panTo(float x, float seconds, bool followAfter) {
    Node* cam = Tool::camera();
    if (!cam || !Game::game) return;
    Game::game->cam_follow = false;
    engine().tweens().moveX(cam, x, seconds)
        ->onUpdate([] {
            if (Game::game) Game::game->moveWithCam();
        })
        .onComplete([followAfter] {
            if (Game::game) Game::game->cam_follow = followAfter;
        });
}

}  // namespace

// The man steps beyond the edge the camera keeps to the player: while he talks
// the camera moves, as he walks there, just far enough to show him, his words and
// the answer's scroll.
void frameTalk_3(float manX, float seconds) {
    Node* cam = Tool::camera();
    if (!cam) return;
    const float x = manX + kRoomRight - InputManager::screen_w / 2;
    if (x > cam->position().x) panTo(x, seconds, false);
}

void endTalk_3() {
    Node* cam = Tool::camera();
    Node* player = Player::own ? Player::own->node() : nullptr;
    if (!cam || !player || !Game::game || Game::game->cam_follow) return;
    const float p = player->position().x, inv = Game::game->cam_inv;
    panTo(std::clamp(cam->position().x, p - inv, p + inv), kPanTime, true);
}

}  // namespace tv
