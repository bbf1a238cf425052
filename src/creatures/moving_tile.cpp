/*
 * Matches names against a fixed list and moves one tile in steps from a coroutine. It resolves its
 * NodeRef anew after each wait, so a tile destroyed meanwhile ends it.
 */
#include "creatures/moving_tile.h"

#include <array>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr std::array<std::string_view, 4> kMovingTiles{"mtile0", "mtile1", "mtile2", "mtile3"};
constexpr float kSlide = 0.45f;
constexpr float kSlideEvery = 1.0f;

float viewLeft() {
    const ViewMapping view = engine().view();
    return view.camera.x - view.halfWidth();
}

}  // namespace

bool isMovingTile(std::string_view name) {
    for (std::string_view t : kMovingTiles)
        if (t == name) return true;
    return false;
}

Routine slideTile(NodeRef tile) {
    while (Game::state == Game::States::playing) {
        Node* t = tile.get();
        if (!t) co_return;
        Tool::setX(t, t->position().x - kSlide);
        Sound::play("move");
        // Compares the tile's own position after the step: with the view's left edge at -8, a tile
        // going from -7.9 to -8.35 is destroyed.
        if (viewLeft() > t->position().x) {
            engine().scene().destroy(t);
            co_return;
        }
        co_await wait(kSlideEvery);
    }
}

}  // namespace tv
