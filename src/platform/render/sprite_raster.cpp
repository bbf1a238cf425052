/*
 * Paints a sprite into RGBA bytes by sampling each shape's signed distance at pixel centres and
 * blending the shapes in order. paintSpriteRows does the work on a Canvas of its own, first all
 * shapes in premultiplied colour, then one pass to straight bytes; paintSprite is the same call
 * over the full height. Coordinates stay those of the whole canvas, so a band's samples do not
 * depend on where it starts. rasterize turns the bytes into an SDL surface.
 */
#include "platform/render/sprite_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tv {
namespace {

using Pixel = std::array<float, 4>;  // premultiplied r, g, b, a

// Rows [top, top + rows) of a canvas `w` x `h`.
struct Canvas {
    int w, h, top, rows;
    std::vector<Pixel> px;
    const Pixel& at(int x, int y) const { return px[static_cast<std::size_t>(y - top) * w + x]; }
    void paint(int x, int y, const Color& c, float coverage) {
        const float a = c.a * coverage;
        if (a <= 0) return;
        Pixel& d = px[static_cast<std::size_t>(y - top) * w + x];
        const float keep = 1 - a;
        // Source-over blending in premultiplied form: opaque red at coverage 0.5 on an empty pixel
        // stores {0.5, 0, 0, 0.5}, and dividing by alpha later restores full red.
        d = {c.r * a + d[0] * keep, c.g * a + d[1] * keep, c.b * a + d[2] * keep, a + d[3] * keep};
    }
};

// A pixel fully covered when the edge is half a pixel away, none at the far side.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

void paintShape(Canvas& canvas, const SpriteShape& s) {
    float b[4];
    s.bounds(b);
    const int x0 = std::max(0, static_cast<int>(std::floor(b[0])));
    const int y0 = std::max(canvas.top, static_cast<int>(std::floor(b[1])));
    const int x1 = std::min(canvas.w - 1, static_cast<int>(std::ceil(b[2])));
    const int y1 = std::min(canvas.top + canvas.rows - 1, static_cast<int>(std::ceil(b[3])));
    const float half = s.outline / 2;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = s.distance({x + 0.5f, y + 0.5f});
            // The outline colour covers everything inside the band's outer edge, then the fill
            // covers what lies inside its inner edge. With outline 4, `half` is 2: at d = 0 only
            // the outline shows, at d = -3 the fill has full coverage.
            if (half > 0) canvas.paint(x, y, s.outlineColor, coverage(d - half));
            canvas.paint(x, y, s.fill, coverage(d + half));
        }
}

// The shape as painted on a canvas `s` times the size.
SpriteShape scaled(SpriteShape shape, float s) {
    // `shape` is a copy, so the sprite itself stays unchanged. A new length field has to be scaled
    // here as well.
    shape.at = shape.at * s;
    shape.size = shape.size * s;
    shape.center = shape.center * s;
    shape.radii = shape.radii * s;
    shape.radius *= s;
    for (Vec2& p : shape.points) p = p * s;
    shape.width *= s;
    shape.outline *= s;
    return shape;
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Transparent pixels take their neighbours' colour so linear scaling does not
// pull a dark fringe in from the empty canvas.
Pixel bleed(const Canvas& c, int x, int y) {
    // The sums are premultiplied, so dividing by the summed alpha weights each neighbour by its
    // opacity. The result has alpha 0, so the pixel itself stays invisible.
    Pixel sum{0, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= c.w || ny >= c.h) continue;
            const Pixel& n = c.at(nx, ny);
            for (int i = 0; i < 4; ++i) sum[i] += n[i];
        }
    if (sum[3] <= 0) return {0, 0, 0, 0};
    return {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], 0};
}

}  // namespace

// Adding 2^level - 1 before the shift rounds up: 100 at level 3 gives 107 >> 3 = 13.
int spriteLevelSize(int canvas, int level) { return std::max(1, (canvas + (1 << level) - 1) >> level); }

SpritePixels paintSpriteRows(const SpriteDef& sprite, int level, int firstRow, int endRow) {
    const int w = spriteLevelSize(sprite.width, level), h = spriteLevelSize(sprite.height, level);
    // In this order an inverted range becomes an empty one, and the row count below cannot go
    // negative.
    firstRow = std::clamp(firstRow, 0, h);
    endRow = std::clamp(endRow, firstRow, h);
    // One row more on each side: the bleed reads its neighbours.
    const int top = std::max(0, firstRow - 1), bottom = std::min(h, endRow + 1);
    Canvas canvas{w, h, top, bottom - top,
                  std::vector<Pixel>(static_cast<std::size_t>(w) * (bottom - top), Pixel{0, 0, 0, 0})};
    // The factor is the exact power of two, not w / width: a sprite 100 wide at level 3 spans 12.5
    // of its 13 columns.
    const float s = 1.0f / static_cast<float>(1 << level);
    for (const auto& shape : sprite.shapes) paintShape(canvas, level == 0 ? shape : scaled(shape, s));

    SpritePixels out{w, endRow - firstRow, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * (endRow - firstRow) * 4)};
    for (int y = firstRow; y < endRow; ++y) {
        std::uint8_t* row = out.rgba.data() + static_cast<std::size_t>(y - firstRow) * w * 4;
        for (int x = 0; x < w; ++x) {
            const Pixel& p = canvas.at(x, y);
            const Pixel straight = p[3] > 0 ? Pixel{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]} : bleed(canvas, x, y);
            for (int i = 0; i < 4; ++i) row[x * 4 + i] = byte(straight[i]);
        }
    }
    return out;
}

SpritePixels paintSprite(const SpriteDef& sprite, int level) {
    return paintSpriteRows(sprite, level, 0, spriteLevelSize(sprite.height, level));
}

SurfacePtr surfaceOver(SpritePixels& pixels) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                         pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
}

SurfacePtr rasterize(const SpriteDef& sprite) {
    SpritePixels pixels = paintSprite(sprite);
    SurfacePtr view = surfaceOver(pixels);
    if (!view) return nullptr;
    // The view only borrows `pixels`, which ends with this function, so the caller gets a
    // duplicate with its own memory.
    return SurfacePtr(SDL_DuplicateSurface(view.get()));
}

}  // namespace tv
