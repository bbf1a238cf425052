#include "avatars/player.h"
#include "chapters/chapter0/parts.h"
#include "controls/input_manager.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

void placePlayer(Vec2 at) {
    if (Node* p = Game::game->player.get()) {
        p->setPosition({at, p->position().z});
        if (auto* body = p->get<Rigidbody>()) body->velocity = {};
    }
}

}  // namespace

void setUpChapter0() {
    placePlayer({-2, 1});
    Game::game->setAct_bt("", "");
    if (Tool::hasRecord("flower")) {
        if (Node* p20 = Tool::getLevel_tr("p20")) p20->setActive(false);
        if (Node* flower = Tool::getLevel_tr("flower")) Tool::setY(flower, -1.22f);
    }
    // The last run took the front way: the second room is there from the start.
    if (Tool::getRecord("start_type", 0) == 4 && GameEvent::instance) GameEvent::instance->loadLevel0_1();
    if (Node* lbound = Tool::getLevel_tr("lbound")) Tool::setXY(lbound, {InputManager::lBound, 0});
    if (Player::own) Player::own->ship_0.reset();
    if (Tool::hasRecord("flower_0")) {
        if (Node* man = Tool::getLevel_tr("man")) man->setActive(false);
        if (Node* p20 = Tool::getLevel_tr("p20")) p20->setActive(true);
    }
    if (Node* choose = Tool::getLevel_tr("choose"))
        for (std::size_t i = 0; i < 2 && i < choose->childCount(); ++i) Tool::addBt_act(choose->child(i));
}

// A lotus the figure was riding when it died is gone with the ride.
void resetPlayerChapter0() {
    Tool::removedObj("playing/player/lotus_", 'c');
    if (Player::own) Player::own->lotus = false;
}

}  // namespace tv
