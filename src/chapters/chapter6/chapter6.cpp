#include "chapters/chapter6/chapter6.h"

#include "avatars/twin_men.h"
#include "chapters/chapter6/parts.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

void changeMen() {
    if (Game::isPc && !Tool::hasRecord("space")) Tool::recordWithLevel("space", 1, -2);
    if (GameEvent::instance) GameEvent::instance->changeMan_5(changeIndex());
}

constexpr NamedAct kActs[]{
    {"change", changeMen},
};

// The terminal on the start bank asks for an account; one asking is enough.
void openLogIn(Node& pc) {
    Tool::spend(&pc);
    Game::game->setInputTrue_l6_1(true);
    Tool::toFocus(Tool::getLevel_tr("Canvas/Input1"));
}

// The apple on the tree was taken first.
void pickApple(Node& apple) {
    if (Game::state != Game::States::playing) return;
    Tool::spend(&apple);
    Game::game->showAndDie(apple.findChild("worm"));
    Game::game->smile(0);
}

constexpr ClickEntry kClicks[]{
    {"pc", openLogIn},
    {"apple", pickApple},
};

}  // namespace

const Chapter& chapter6() {
    static const Chapter entry{
        .setUp = setUpChapter6,
        .acts = kActs,
        .clicks = kClicks,
        .manTrigger = chapter6ManTrigger,
        .manCollision = chapter6ManCollision,
        .manJumped = chapter6ManJumped,
    };
    return entry;
}

}  // namespace tv
