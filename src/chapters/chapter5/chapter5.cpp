#include "chapters/chapter5/chapter5.h"

#include "avatars/twin_men.h"
#include "chapters/chapter5/parts.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "services/sound.h"

namespace tv {

namespace {

// Each brother brings his own tiles along when he takes over.
void changeMen() {
    if (Game::isPc && !Tool::hasRecord("space")) Tool::recordWithLevel("space", 1, -2);
    if (GameEvent::instance) GameEvent::instance->toTile_5(changeIndex());
}

constexpr NamedAct kActs[]{
    {"change", changeMen},
};

// A face of the cover taps away, giving back a little of the view.
void tapFace(Node& face) {
    Tool::fadeDie(&face, 0.3f);
    Sound::play("pop");
}

// Poking the storm cloud over the start brings its bolt down on the steered brother.
void pokeStorm(Node& storm) {
    if (Game::state != Game::States::playing || !GameEvent::instance) return;
    Tool::spend(&storm);
    Game::game->showLightning(GameEvent::instance->getActPlayer(), true);
}

constexpr ClickEntry kClicks[]{
    {"face", tapFace},
    {"storm", pokeStorm},
};

}  // namespace

const Chapter& chapter5() {
    static const Chapter entry{
        .setUp = setUpChapter5,
        .acts = kActs,
        .clicks = kClicks,
        .manTrigger = chapter5ManTrigger,
        .manCollision = chapter5ManCollision,
    };
    return entry;
}

}  // namespace tv
