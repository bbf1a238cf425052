#pragma once
#include <SDL.h>

#include "platform/render/text_renderer.h"
#include "platform/scene/node.h"

namespace tv {

// Outlines every enabled collider of the active tree through its node's world
// matrix (solid, trigger and walkable-ground colliders in their own colours) and
// labels collider and body nodes with their name and body type.
void drawDebugOverlay(SDL_Renderer* renderer, TextRenderer& text, Node& root, const Affine2& screenFromWorld);

}  // namespace tv
