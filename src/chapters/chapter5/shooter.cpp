#include <algorithm>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/level_scope.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/tween/ease.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr const char* kSnot = "snot_l5";
constexpr const char* kShoot = "shootBian_l5";
constexpr Vec3 kMuzzle{5, -1, 0};
constexpr Vec3 kShotScale{1.4f, 1.4f, 1};
constexpr float kShotUp = 10;
// The pig aims at a brother left of it, and never lobs slower than this.
constexpr float kAimFrom = 3;
constexpr float kNearestAim = -7;
constexpr float kAimGain = 2;
// A lying shot still kills, but not for ever.
constexpr float kShotLife = 3;
constexpr int kShotSound = 29;
constexpr int kSnotSound = 34;

bool playing() { return Game::state == Game::States::playing; }

// The brother the buttons steer: the figure is hidden in these chapters.
float targetX() {
    Node* man = GameEvent::instance ? GameEvent::instance->getActPlayer() : nullptr;
    if (!man) man = Game::game->player.get();
    return man ? man->position().x : 0;
}

}  // namespace

void Game::snot_l5() {
    if (!playing()) {
        engine().repeaters().cancel(levelScope::node(), kSnot);
        return;
    }
    Node* pig = Tool::getLevel_tr("pig");
    if (Node* snot = pig ? pig->child(0) : nullptr) engine().tweens().scaleY(snot, 1, 2)->setEase(Ease::OutElastic);
    if (Sound::own) Sound::own->soundAt(kSnotSound, 0.5f, 1, true);
}

// The level's own repeat: a restart between two shots leaves no shooting behind.
void Game::repeatInThisLevel_l5(const char* name, float every, void (Game::*step)()) {
    Node* scope = levelScope::owner();
    if (engine().repeaters().isRepeating(scope, name)) return;
    engine().repeaters().repeat(scope, name, 0, every, [this, step] { (this->*step)(); });
}

void Game::shoot_l5(float de_time) {
    if (Node* m0 = Tool::getLevel_tr("m0")) m0->setActive(true);
    delay_do([this] { repeatInThisLevel_l5(kShoot, 1, &Game::shootBian_l5); }, de_time);
}

void Game::startSnot_l5(float every) { repeatInThisLevel_l5(kSnot, every, &Game::snot_l5); }

void Game::shootBian_l5() {
    if (!playing()) {
        engine().repeaters().cancel(levelScope::node(), kShoot);
        return;
    }
    Node* shot = Tool::loadTr("bian1", 'l', true);
    if (!shot) return;
    shot->setName("bian");
    shot->setPosition(kMuzzle);
    shot->localScale = kShotScale;
    const float vx = kAimGain * std::min(targetX() - kAimFrom, kNearestAim);
    if (auto* body = shot->get<Rigidbody>()) body->velocity = {vx, kShotUp};
    if (Sound::own) Sound::own->soundAt(kShotSound, 0.5f, 0, true);
    Tool::removeAfter(shot, kShotLife);
}

}  // namespace tv
