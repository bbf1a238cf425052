#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"

namespace tv {

namespace {

// The first frames of a window come while it is still opening; a banner there
// would be gone before anyone saw it.
constexpr double kTellAfter = 1.0;

}  // namespace

// The store plays on from memory when it cannot write; the player must know that
// what they do now will be gone next time.
void Game::tellWhenNotSaving() {
    if (notSavingTold || engine().store().saving() || engine().clock().time() < kTellAfter) return;
    notSavingTold = true;
    showGameInfo("no_saving", 1);
}

}  // namespace tv
