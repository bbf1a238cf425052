#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kFireEndX = -11;
constexpr float kSweep = 5;
constexpr int kSweeps = 100000;

}  // namespace

// The fire under the pot sweeps the ground between it and x -11, to and fro.
void Game::fire_l1() {
    Node* fire = Tool::getLevel_tr("fireObj");
    if (!fire) return;
    fire->setActive(true);
    engine().tweens().moveX(fire, kFireEndX, kSweep)->setLoops(kSweeps, LoopType::Yoyo);
    if (Sound::own) Sound::own->soundAt(57, 0.5f, 1, true);
}

}  // namespace tv
