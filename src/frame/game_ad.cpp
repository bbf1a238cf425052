#include "frame/game.h"
#include "platform/log/log.h"

namespace tv {

// There is no ad service on this platform: the game keeps its calls, which
// only leave their trace in the log.
void Game::initAd() {
    logger().log("ad: no ad service on this platform");
}

void Game::showAd() {}

}  // namespace tv
