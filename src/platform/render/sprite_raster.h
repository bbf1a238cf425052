#pragma once
#include <SDL.h>

#include <memory>

#include "platform/render/sprite_shape.h"

namespace tv {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Paints the sprite's shapes into a new RGBA32 surface of its canvas size, with
// anti-aliased edges (coverage from each pixel's distance to the edge).
SurfacePtr rasterize(const SpriteDef& sprite);

}  // namespace tv
