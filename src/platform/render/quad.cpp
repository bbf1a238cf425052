/*
 * Draws rectangles and thick lines through SDL, and holds the conversions for world coordinates
 * and colours. drawQuad chooses the route: a rectangle still upright on screen goes to blit, which
 * fills or copies directly, while a turned, skewed or mirrored one goes to triangles, which passes
 * its transformed corners as geometry.
 */
#include "platform/render/quad.h"

#include <algorithm>
#include <cmath>

#include "platform/render/quad_cut.h"
#include "platform/scene/view.h"

namespace tv {
namespace {

constexpr float kUpright = 1e-5f;

// Screen y grows downwards, so an unmirrored quad has a > 0 and d < 0.
bool upright(const Affine2& m) {
    // b and c hold rotation and skew, and the tolerance absorbs float noise. A half turn leaves
    // both near 0 but makes a negative, so the signs are tested as well.
    return std::abs(m.b) < kUpright && std::abs(m.c) < kUpright && m.a > 0 && m.d < 0;
}

void blit(SDL_Renderer* renderer, const Affine2& m, LocalRect r, SDL_Texture* texture, SDL_Color tint) {
    // Local y grows upwards, so the top edge on screen comes from y1.
    const Vec2 topLeft = m.apply({r.x0, r.y1});
    const Vec2 bottomRight = m.apply({r.x1, r.y0});
    if (!texture) {
        const SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        // Blending an opaque colour gives that colour, at many times the cost of a fill.
        if (tint.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer, &dst);
        // The blend mode belongs to the renderer, so the opaque fill's setting must not leak into
        // later draws.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    // Whole pixels for the corner keep 1:1 text and sprites sharp.
    const SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), std::round(bottomRight.x - topLeft.x),
                        std::round(bottomRight.y - topLeft.y)};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Each axis is cut by itself, pairing a start and length on screen with a start and length in
    // the texture. The screen values are already rounded, so the int casts lose no fraction.
    const QuadSpan across = cutToFrame({int(dst.x), int(dst.w), 0, w}, ViewMapping::kWidth);
    const QuadSpan down = cutToFrame({int(dst.y), int(dst.h), 0, h}, ViewMapping::kHeight);
    const SDL_Rect src{across.from, down.from, across.count, down.count};
    const SDL_FRect cut{float(across.at), float(down.at), float(across.size), float(down.size)};
    SDL_RenderCopyF(renderer, texture, &src, &cut);
}

void triangles(SDL_Renderer* renderer, const Affine2& m, LocalRect r, SDL_Texture* texture, SDL_Color tint) {
    const Vec2 corners[4] = {m.apply({r.x0, r.y1}), m.apply({r.x1, r.y1}), m.apply({r.x1, r.y0}),
                             m.apply({r.x0, r.y0})};
    // Matches `corners` index by index: the corner at (x0, y1) takes the texture's top left, since
    // v grows downwards.
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, tint, uv[i]};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        // Vertex colours tint the triangles; the texture's own modulation would apply twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
}

}  // namespace

void drawQuad(SDL_Renderer* renderer, const Affine2& toScreen, LocalRect rect, SDL_Texture* texture, SDL_Color tint) {
    // A determinant near 0 means the quad is squashed to a line or a point and covers no area.
    if (tint.a == 0 || std::abs(toScreen.determinant()) < 1e-12f) return;
    (upright(toScreen) ? blit : triangles)(renderer, toScreen, rect, texture, tint);
}

void drawThickLine(SDL_Renderer* renderer, Vec2 a, Vec2 b, float width, SDL_Color color) {
    const Vec2 d = b - a;
    const float len = d.length();
    // Equal end points give no direction, and the next line would divide by zero.
    if (len <= 0) return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 2, n is (0,
    // 1), so the corners lie at y = 1 and y = -1.
    const Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, color, {0, 0}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, kIndices, 6);
}

Affine2 screenFromWorld(Vec2 camera, float k) {
    // The camera's position lands in the middle of the view, as its scaled coordinates cancel out.
    // The -k flips y: with k = 2, a point one unit above the camera appears 2 pixels above the
    // middle.
    return {k, 0, 0, -k, ViewMapping::kWidth / 2.0f - camera.x * k, ViewMapping::kHeight / 2.0f + camera.y * k};
}

SDL_Color toSdl(const Color& c) {
    // Clamped before scaling, as a value past 255 would not fit in a Uint8: 1.5 gives 255, and 0.5
    // gives 127.5, rounded to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace tv
