#include "chapters/chapter1/chapter1.h"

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

constexpr NamedAct kActs[]{
    {"fly", leaveFlyingMachine},
};

}  // namespace

const Chapter& chapter1() {
    static const Chapter entry{.acts = kActs};
    return entry;
}

}  // namespace tv
