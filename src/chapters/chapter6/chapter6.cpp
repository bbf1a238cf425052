#include "chapters/chapter6/chapter6.h"

#include "avatars/twin_men.h"
#include "chapters/chapter6/parts.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"

namespace tv {

namespace {

void changeMen() {
    if (Game::isPc && !Tool::hasRecord("space")) Tool::recordWithLevel("space", 1, -2);
    if (GameEvent::instance) GameEvent::instance->changeMan_5(changeIndex());
}

constexpr NamedAct kActs[]{
    {"change", changeMen},
};

}  // namespace

const Chapter& chapter6() {
    static const Chapter entry{
        .setUp = setUpChapter6,
        .acts = kActs,
        .manTrigger = chapter6ManTrigger,
        .manCollision = chapter6ManCollision,
        .manJumped = chapter6ManJumped,
    };
    return entry;
}

}  // namespace tv
