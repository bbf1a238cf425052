#include "chapters/chapter1/chapter1.h"

#include <string>

#include "chapters/chapter1/parts.h"
#include "controls/buttons.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

// The figure steps out of the flying machine, which takes a new name a second
// later so that boarding it again is a fresh contact.
void leaveFlyingMachine() {
    Game& game = *Game::game;
    game.resetPlayer_sta();
    game.playerBtEnable(true, 2, true);
    Game::delay_do([] {
        if (Node* fly = Tool::getLevel_tr("level1_1/fly")) fly->setName("fly1");
    }, 1);
}

// The gun counts its shots on its label and is gone after the last.
void shootCounted() {
    Act::shoot();
    Act::coolDown();
    --Act::sign;
    Node* bt = Game::game->act_bt.get();
    if (!bt) return;
    if (Act::sign <= 0) bt->setActive(false);
    Game::game->setActBtName((Game::isPc ? "space*" : "gun*") + std::to_string(Act::sign));
}

// The gun picked up the wrong way round: its shot starts beside the figure and
// comes back at it.
void shootBackwards() {
    Node* p = Game::game->player.get();
    if (!p) return;
    const Vec3 at = p->position();
    Act::fireBullet({at.x + 1, at.y}, -1);
    Act::coolDown();
}

constexpr NamedAct kActs[]{
    {"fly", leaveFlyingMachine},
    {"gun", shootCounted},
    {"gun1", shootBackwards},
};

}  // namespace

const Chapter& chapter1() {
    static const Chapter entry{
        .setUp = setUpChapter1,
        .trigger = chapter1Trigger,
        .collision = chapter1Collision,
        .acts = kActs,
    };
    return entry;
}

}  // namespace tv
