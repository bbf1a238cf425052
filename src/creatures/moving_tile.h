#pragma once
#include <string_view>

#include "platform/routine/routine.h"
#include "platform/scene/node_ref.h"

namespace tv {

// The floor tiles of chapter 4 that a pad sets sliding: "mtile0" to "mtile3".
// Touching one is the death "die_mtile".
bool isMovingTile(std::string_view name);

// Slides the tile left by 0.45 at once and then every second while the game is
// playing, until it has left the camera's view on the left; then it is gone.
Routine slideTile(NodeRef tile);

}  // namespace tv
