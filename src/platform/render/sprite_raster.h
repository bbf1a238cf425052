#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/sprite_shape.h"

namespace tv {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Straight (not premultiplied) RGBA bytes, row after row.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Level k paints the canvas at 1/2^k of its size, rounded up; level 0 is the
// canvas itself.
inline constexpr int kMaxSpriteLevel = 3;
int spriteLevelSize(int canvas, int level);

// Paints the sprite's shapes onto a transparent canvas at `level`, with
// anti-aliased edges (coverage from each pixel's distance to the edge). Safe to
// call from any thread.
SpritePixels paintSprite(const SpriteDef& sprite, int level = 0);
// Rows [firstRow, endRow) of paintSprite's picture, the same bytes: a large
// canvas is painted in bands on several threads.
SpritePixels paintSpriteRows(const SpriteDef& sprite, int level, int firstRow, int endRow);

// The sprite at its canvas size as a new RGBA32 surface.
SurfacePtr rasterize(const SpriteDef& sprite);

// An RGBA32 surface over `pixels`, which must outlive it.
SurfacePtr surfaceOver(SpritePixels& pixels);

}  // namespace tv
