#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "input/buttons.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "player/bullet.h"

namespace tv {

bool Act::isDown = false;
int Act::sign = 3;

namespace {

constexpr std::array<std::string_view, 3> kActKeys{"space", "joy1", "joy17"};
constexpr float kCoolDown = 0.5f;

// A fresh bullet from the templates, fired from pt0 along dir.
void fireBullet(Vec2 pt0, int dir) {
    Node* bullet = Tool::loadTr("bullet", 'l', true);
    if (auto* b = bullet ? bullet->get<Bullet>() : nullptr) b->shoot(pt0, dir);
}

// Straight ahead, from one step beside the player.
void shoot() {
    Node* p = Game::game->player.get();
    if (!p) return;
    const int dir = static_cast<int>(p->localScale.x);
    const Vec3 at = p->position();
    fireBullet({at.x + static_cast<float>(dir), at.y}, dir);
}

// The spent mark on the button's name matches no row until it comes off.
void coolDown() { Tool::flashName(Game::game->act_bt.get(), kCoolDown); }

void shootGun() {
    shoot();
    coolDown();
}

// Chapter 1: the figure steps out of the flying machine, which takes a new name a
// second later so that boarding it again is a fresh contact.
void leaveFlyingMachine() {
    Game& game = *Game::game;
    game.resetPlayer_sta();
    game.playerBtEnable(true, 2, true);
    Game::delay_do([] {
        if (Node* fly = Tool::getLevel_tr("level1_1/fly")) fly->setName("fly1");
    }, 1);
}

// By (chapter, the act button's current name). Chapter 4 has no rows: there the
// button works through Act::isDown alone.
const std::map<std::pair<int, std::string>, void (*)(), std::less<>> kReleaseActions{
    {{0, "gun"}, shootGun},
    {{1, "fly"}, leaveFlyingMachine},
};

}  // namespace

void Act::onStart() {
    holdButton(*node(), [](bool down) { isDown = down; }, release);
}

void Act::onUpdate(float) {
    if (!Game::isPc) return;
    if (anyKey(kActKeys, &Input::keyPressed)) isDown = true;
    if (anyKey(kActKeys, &Input::keyReleased)) {
        isDown = false;
        release();
    }
}

void Act::release() {
    isDown = false;
    if (!Game::game) return;
    Node* bt = Game::game->act_bt.get();
    if (!bt) return;
    auto it = kReleaseActions.find(std::pair<int, std::string>(Game::levelNo, bt->name()));
    if (it != kReleaseActions.end()) it->second();
}

}  // namespace tv
