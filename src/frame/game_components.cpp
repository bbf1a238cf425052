#include "frame/game_components.h"

#include "events/game_event.h"
#include "events/input_event.h"
#include "frame/game.h"
#include "frame/rms.h"
#include "frame/tool.h"
#include "input/buttons.h"
#include "input/gui.h"
#include "input/input_manager.h"
#include "input/scroll_view.h"
#include "input/tappable.h"
#include "player/bullet.h"
#include "player/player.h"
#include "services/sound.h"

namespace tv {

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
    r.add<Player>();
    r.add<Bullet>();
    r.add<Left>();
    r.add<Right>();
    r.add<Up>();
    r.add<Act>();
    r.add<Bts>();
    r.add<Tappable>();
    r.add<ScrollView>();
    return r;
}

}  // namespace tv
