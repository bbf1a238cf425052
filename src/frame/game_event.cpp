/*
 * Gives contact scripts two shared steps: springing an object open and moving a picked-up one onto
 * the action button. The instance pointer is null until onStart has run.
 */
#include "frame/game_event.h"

#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

GameEvent* GameEvent::instance = nullptr;

namespace {

constexpr float kTopJumpPower = 2;
constexpr float kTopJumpTime = 0.7f;

}  // namespace

Node* GameEvent::topObj(Node* tr, float end_y, int dir) {
    if (!tr || tr->childCount() < 2) return nullptr;
    tr->child(0)->setActive(false);
    Node* open = tr->child(1);
    open->setActive(true);
    // The opened child lands two units to the side: from x = 5 with dir = -1 it comes down at x =
    // 3.
    const Vec3 to{tr->position().x + 2.0f * static_cast<float>(dir), end_y, open->position().z};
    engine().tweens().jump(open, to, kTopJumpPower, 1, kTopJumpTime);
    Sound::play("de");
    return open;
}

void GameEvent::pickActObj(Node* tr, const std::string& showName) {
    if (!tr || !Game::game) return;
    Game::game->setAct_bt(tr->name(), showName);
    tr->setActive(false);
    Sound::play("pick");
}

}  // namespace tv
