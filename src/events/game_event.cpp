#include "events/game_event.h"

namespace tv {

GameEvent* GameEvent::instance = nullptr;

}  // namespace tv
