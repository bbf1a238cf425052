#include "chapters/chapter1/rides.h"

#include <cmath>
#include <string>

#include "avatars/player.h"
#include "chapters/chapter1/angles.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kWallUp = 10;
constexpr float kWallMove = 4;
constexpr float kWallTime = 5;
constexpr float kTurns = 1080;
constexpr float kPointDyMin = 0.5f;
constexpr float kPointDyMax = 1;
constexpr float kPointDx = 1.3f;
constexpr float kRideTime = 4;
constexpr float kBeforeCat = 1.2f;
constexpr float kToPot = 12;
constexpr float kToFar = 20;
constexpr float kFarX = 50;
constexpr float kLboundShift = 10;

Node* figure() { return Game::game ? Game::game->player.get() : nullptr; }

void setActive(const std::string& path, bool on) {
    if (Node* n = Tool::getLevel_tr(path)) n->setActive(on);
}

// The cat's ride ends: the figure stands where the point stopped; a cat still
// sitting there has its say, and then its dinner.
void endRide(NodeRef figureParent, float angle) {
    setActive("level1_1/p18", true);
    InputManager::lockScreen(0, true);
    Node* p = figure();
    if (p) p->setParent(figureParent.get() ? figureParent.get() : Tool::getCavTr("playing"), true);
    logger().log("cat ang=" + std::to_string(angle));
    if (angle < 1 && Tool::showSaid("level1_1/lau4", false)) setActive("level1_1/lau3_die", true);
}

}  // namespace

// The crank raises the wall by four or lowers it by four; its first turn lets the bees out.
void turnWall(Node& tile) {
    Node* wall = Tool::getLevel_tr("wall1");
    if (!wall) return;
    const bool up = wall->position().y > kWallUp;
    engine().tweens().moveY(wall, up ? -kWallMove : kWallMove, kWallTime)->setRelative();
    if (Node* wheel = tile.child(0)) {
        engine().tweens().rotate(wheel, {0, 0, up ? -kTurns : kTurns}, kWallTime, RotateMode::FastBeyond360);
        if (wheel->name() == "0") {
            wheel->setName("1");
            if (GameEvent::instance) GameEvent::instance->bee_1();
        }
    }
    const auto boxes = wall->getAll<BoxCollider>();
    if (boxes.size() > 1) boxes[1]->enabled = up;
    Sound::play("door1");
    Tool::flashName(&tile, kWallTime);
}

// 1.5 s after "p12": only a figure standing on the point rides it to the cat.
void rideCat(Node& trigger) {
    Node* point = Tool::getLevel_tr("level1_1/point_arr");
    Node* p = figure();
    if (!point || !p) return;
    const Vec3 at = p->position();
    const Vec3 pt = point->position();
    const float dx = std::fabs(at.x - pt.x);
    const float dy = at.y - pt.y;
    logger().log("x_inv=" + std::to_string(dx));
    if (!(dy > kPointDyMin && dx <= kPointDx && dy <= kPointDyMax)) {
        trigger.setName("p12");
        return;
    }
    Tool::camMoveY(3);
    InputManager::lockScreen(1000, true);
    if (auto* body = p->get<Rigidbody>()) body->velocity = {};
    NodeRef figureParent(p->parent());
    p->setParent(point, true);
    Node* cat = Tool::getLevel_tr("level1_1/cat");
    const float angle = cat ? eulerZ(*cat) : 0;
    const float catX = cat ? cat->position().x : pt.x;
    engine().tweens().moveX(point, angle > 1 ? catX - kBeforeCat : catX, kRideTime)->onComplete(
        [figureParent, angle] { endRide(figureParent, angle); });
    if (Node* tail = Tool::getLevel_tr("level1_1/cat/p9")) tail->setActive(false);
}

// The figure climbs into a flying machine. "fly" takes off: to the right into the
// distance, to the left to the pot.
void boardMachine(Player&, Node& machine) {
    Game& game = *Game::game;
    Node* p = figure();
    if (!p) return;
    Sound::play("de");
    Tool::setX(p, machine.position().x);
    p->setParent(&machine, true);
    if (auto* body = p->get<Rigidbody>()) {
        body->gravityScale = 0;
        body->velocity = {};
    }
    game.setAct_bt("fly", Game::isPc ? "space" : "out");
    game.playerBtEnable(true, 3, false);
    if (machine.name() == "fly") {
        NodeRef self(&machine);
        if (p->localScale.x < 0) {
            if (Node* lbound = Tool::getLevel_tr("lbound")) Tool::setX(lbound, lbound->position().x - kLboundShift);
            Tool::loadTr("level1_2", 'l', true);
            // The pot's stretch has its fire going from the moment it opens.
            game.fire_l1();
            Node* pot = Tool::getLevel_tr("level1_2/pot");
            const float potX = pot ? pot->position().x : machine.position().x;
            engine().tweens().moveX(&machine, potX, kToPot)->onComplete([self] {
                Node* f = figure();
                if (!f || !self.get() || f->parent() != self.get()) return;
                InputManager::lockScreen(1000, true);
                Game::game->resetPlayer_sta();
                Game::delay_do([] { Game::game->playerDie(0, "die_pot", true); }, 1);
            });
        } else {
            engine().tweens().moveX(&machine, kFarX, kToFar);
        }
    }
    Tool::spend(&machine);
}

// The machine ran into the channel: the figure is knocked off onto the spikes below.
void hitChannel(Node& channel) {
    NodeRef ref(&channel);
    Game::delay_do(
        [ref] {
            Node* c = ref.get();
            if (!c) return;
            if (Node* spikes = c->child(0)) spikes->setActive(true);
            Sound::play("fall_down");
            if (!Tool::hasRecord("sharp_1")) Game::delay_do([] { Sound::play("laugh", 1); }, 1);
        },
        0.5f);
    Game::game->playerBtEnable(true, 2, true);
    Game::game->resetPlayer_sta();
    Sound::play("de");
    if (Node* fly = Tool::getLevel_tr("level1_1/fly")) fly->setName("fly1");
    Tool::spend(&channel);
}

}  // namespace tv
