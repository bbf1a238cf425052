/*
 * Builds the list of component types the game runs with, starting from the engine's built-in set
 * and adding the game's own on top. The registry is a local value handed back to the caller, so
 * each call builds a fresh one and nothing is shared between calls.
 */
#include "frame/game_components.h"

#include "avatars/man_4.h"
#include "avatars/man_parts.h"
#include "avatars/player.h"
#include "avatars/player_man.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "controls/scroll_view.h"
#include "controls/tappable.h"
#include "creatures/arrow.h"
#include "creatures/bee.h"
#include "creatures/bullet.h"
#include "creatures/gorillas.h"
#include "creatures/laser.h"
#include "creatures/prop.h"
#include "creatures/rolling_ball.h"
#include "creatures/squirrel_ch2.h"
#include "creatures/sword_ch2.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/rms.h"
#include "frame/tool.h"
#include "screens/gui.h"
#include "screens/input_event.h"
#include "screens/scene_call.h"
#include "services/game_center.h"
#include "services/sound.h"

namespace tv {

// A new component type needs its own add here, besides its class and its include above; without it
// the returned registry lacks the type. The chapter notes between the lines only group the
// entries, since all of them are registered at once whatever chapter is being played.
ComponentRegistry gameComponents() {
    ComponentRegistry r = builtinComponents();
    r.add<Game>();
    r.add<Tool>();
    r.add<Rms>();
    r.add<InputManager>();
    r.add<Gui>();
    r.add<GameEvent>();
    r.add<InputEvent>();
    r.add<Sound>();
    r.add<GameCenter>();
    r.add<Player>();
    r.add<Bullet>();
    r.add<Prop>();
    r.add<Prop1>();
    // chapter 1
    r.add<Bee>();
    r.add<Arrow>();
    r.add<Laser>();
    r.add<Gorillas>();
    r.add<Ball>();  // chapter 3
    // line man
    r.add<PlayerMan>();
    r.add<ManHead>();
    r.add<ManBody>();
    r.add<Left>();
    r.add<Right>();
    r.add<Up>();
    r.add<Act>();
    r.add<Bts>();
    r.add<Tappable>();
    r.add<SceneCall>();
    r.add<ScrollView>();
    r.add<Man_4>();  // twin men
    // chapter 2
    r.add<Squirrel>();
    r.add<Sword>();
    return r;
}

}  // namespace tv
