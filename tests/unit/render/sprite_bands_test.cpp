/*
 * Checks that a sprite painted in horizontal bands gives the same bytes as one painted in a single
 * pass, and that each level halves the canvas. One drawing feeds both tests: a circle and a
 * translucent line on a canvas with odd sides. The joined bands are compared with the whole
 * painting, so no stored image is needed.
 */
#include <gtest/gtest.h>

#include "platform/render/sprite_raster.h"

namespace tv {
namespace {

// Shapes that cross every band edge, with outlines and clear canvas whose
// colours bleed in from the rows above and below.
SpriteDef crossing() {
    SpriteDef def{"c", 37, 29, {}};
    SpriteShape circle;
    circle.kind = ShapeKind::Circle;
    circle.center = {18, 14};
    circle.radii = {11, 11};
    circle.fill = {0.9f, 0.2f, 0.1f, 1};
    circle.outline = 2;
    SpriteShape line;
    line.kind = ShapeKind::Line;
    line.points = {{2, 1}, {35, 27}};
    line.width = 3;
    line.fill = {0.1f, 0.3f, 0.9f, 0.6f};
    def.shapes = {circle, line};
    return def;
}

TEST(SpriteBands, BandsPutTogetherAreTheWholePictureAtEveryLevel) {
    const SpriteDef def = crossing();
    for (int level = 0; level <= kMaxSpriteLevel; ++level) {
        const SpritePixels whole = paintSprite(def, level);
        for (int bands : {2, 3, 7, whole.height}) {
            std::vector<std::uint8_t> joined;
            int rows = 0;
            for (int i = 0; i < bands; ++i) {
                // Neighbouring bands share a bound and the last one ends at the height, so no row
                // is lost or doubled: 29 rows in 3 bands split at 9 and 19. With more bands than
                // rows some are empty, as 4 rows in 7 bands would give.
                const SpritePixels band = paintSpriteRows(def, level, whole.height * i / bands, whole.height * (i + 1) / bands);
                EXPECT_EQ(band.width, whole.width);
                joined.insert(joined.end(), band.rgba.begin(), band.rgba.end());
                rows += band.height;
            }
            EXPECT_EQ(rows, whole.height) << "level " << level << ", " << bands << " bands";
            EXPECT_EQ(joined, whole.rgba) << "level " << level << ", " << bands << " bands";
        }
    }
}

TEST(SpriteBands, LevelsHalveTheCanvasRoundingUp) {
    const SpriteDef def = crossing();
    // Each side is halved from the level before: 37, 19, 10, 5 and 29, 15, 8, 4.
    const std::vector<std::pair<int, std::pair<int, int>>> sizes{{0, {37, 29}}, {1, {19, 15}}, {2, {10, 8}}, {3, {5, 4}}};
    for (const auto& [level, size] : sizes) {
        const SpritePixels p = paintSprite(def, level);
        EXPECT_EQ(std::make_pair(p.width, p.height), size) << "level " << level;
        EXPECT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width) * p.height * 4);
    }
    EXPECT_EQ(spriteLevelSize(1, 3), 1) << "never below one pixel";
}

}  // namespace
}  // namespace tv
