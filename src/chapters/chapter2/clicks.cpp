/*
 * Ties a click on "gun_2" to the player's shot, which is skipped while there is no player.
 */
#include "avatars/player.h"
#include "chapters/chapter2/parts.h"

namespace tv {

namespace {

void shootGun(Node&) {
    if (Player::own) Player::own->shoot_2();
}

constexpr ClickEntry kClicks[]{
    {"gun_2", shootGun},
};

}  // namespace

std::span<const ClickEntry> chapter2Clicks() { return kClicks; }

}  // namespace tv
