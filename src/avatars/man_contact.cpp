/*
 * Ends the game when a man meets a deadly node or moving tile; true means handled. Game::game must
 * be set.
 */
#include "avatars/man_contact.h"

#include "creatures/moving_tile.h"
#include "frame/game.h"
#include "platform/scene/node.h"

namespace tv {

bool manMeets(Node& other) {
    if (other.tag == "die") {
        Game::game->playerDie(0.5f, "", false);
        return true;
    }
    if (isMovingTile(other.name())) {
        Game::game->playerDie(0.5f, "die_mtile", false);
        return true;
    }
    return false;
}

}  // namespace tv
