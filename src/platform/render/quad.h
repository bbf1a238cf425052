#pragma once
#include <SDL.h>

#include "platform/scene/math.h"

namespace tv {

// A rectangle in a node's local units, y up.
struct LocalRect {
    float x0, y0, x1, y1;
};

// Fills `rect`, mapped to screen pixels by `toScreen`, with the texture (or plain
// colour when null) tinted by `tint`. Upright quads take SDL's blit path; turned,
// sheared or mirrored ones go through triangles.
void drawQuad(SDL_Renderer* renderer, const Affine2& toScreen, LocalRect rect, SDL_Texture* texture, SDL_Color tint);

// A segment of `width` pixels between two screen points.
void drawThickLine(SDL_Renderer* renderer, Vec2 a, Vec2 b, float width, SDL_Color color);

// Maps world units to the design-resolution screen of a camera at `camera`.
Affine2 screenFromWorld(Vec2 camera, float pixelsPerUnit);

SDL_Color toSdl(const Color& c);

}  // namespace tv
