#include "frame/game.h"
#include "frame/tool.h"
#include "platform/scene/node.h"

namespace tv {

// The end screen offers either the review star or the next arrow.
void Game::setRateSign(bool b) {
    Tool::enableObj("end/rate", b);
    Tool::enableObj("end/rate1", !b);
}

void Game::loadImgDataSet(const std::string&) {}

}  // namespace tv
