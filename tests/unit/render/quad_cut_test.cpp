/*
 * Checks how quads that reach past the frame are cut, first as plain numbers through cutToFrame,
 * then as pixels. The drawing tests put the same noise texture on two headless targets, through
 * drawQuad on one and SDL_RenderCopyF on the other, and take the largest channel difference. A cut
 * may only fall where whole texels meet whole pixels, since a shift in the filtered texture would
 * show at once in noise.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "platform/render/quad.h"
#include "platform/render/quad_cut.h"
#include "platform/render/render_target.h"
#include "platform/scene/view.h"

namespace tv {
namespace {

TEST(QuadCut, KeepsWhatShowsOnWholeSteps) {
    struct Case {
        const char* what;
        // at and size are in pixels, from and count in texels.
        QuadSpan span;
        int frame;
        QuadSpan cut;
    };
    // In the second case 3000 pixels over 1200 texels reduce to steps of 5 pixels and 2 texels. On
    // the left 179 steps go, giving -900 + 895 = -5 and texel 358; the right end becomes 1145. One
    // step more than the frame needs stays on both sides. In the coarse case a step is 103 pixels,
    // more than the 50 that lie outside, so nothing can go.
    const Case cases[] = {
        {"inside the frame", {10, 200, 0, 100}, 640, {10, 200, 0, 100}},
        {"past both edges, 2 texels to 5 pixels", {-900, 3000, 0, 1200}, 1136, {-5, 1150, 358, 460}},
        {"past the left edge only", {-100, 400, 0, 200}, 640, {-2, 302, 49, 151}},
        {"past the right edge only", {600, 400, 0, 100}, 640, {600, 44, 0, 11}},
        {"steps too coarse to cut", {-50, 206, 0, 400}, 1136, {-50, 206, 0, 400}},
        {"edge steps kept when the frame reaches them", {-1, 100, 0, 50}, 640, {-1, 100, 0, 50}},
        {"no pixels", {-10, 0, 0, 8}, 640, {-10, 0, 0, 8}},
    };
    for (const auto& c : cases) {
        const QuadSpan got = cutToFrame(c.span, c.frame);
        EXPECT_EQ(got.at, c.cut.at) << c.what;
        EXPECT_EQ(got.size, c.cut.size) << c.what;
        EXPECT_EQ(got.from, c.cut.from) << c.what;
        EXPECT_EQ(got.count, c.cut.count) << c.what;
    }
}

struct TexelNoise {
    SDL_Surface* surface;
    explicit TexelNoise(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        std::mt19937 random(7);
        auto* px = static_cast<Uint8*>(surface->pixels);
        // Alpha gets noise too, so blending is tested along with colour. The fixed seed repeats
        // the same texels on each run, and at 4 bytes a pixel the rows follow each other without
        // padding.
        for (int i = 0; i < w * h * 4; ++i) px[i] = static_cast<Uint8>(random());
    }
    ~TexelNoise() { SDL_FreeSurface(surface); }
};

// The same quad through drawQuad and through SDL's whole-quad path, on two targets.
class QuadCutDrawing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    static SDL_Texture* texture(SDL_Renderer* r, SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // With linear filtering each pixel mixes neighbouring texels, so even a cut off by part of
        // a texel changes the result.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    // The largest channel difference between the two frames.
    static int worstDifference(const SDL_Rect& quad, int texW, int texH, SDL_Color tint) {
        std::string error;
        auto cut = HeadlessTarget::create(&error), whole = HeadlessTarget::create(&error);
        // A fatal ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(cut && whole) << error;
        TexelNoise noise(texW, texH);
        SDL_Texture* a = texture(cut->renderer(), noise.surface);
        SDL_Texture* b = texture(whole->renderer(), noise.surface);
        for (auto* r : {cut->renderer(), whole->renderer()}) {
            SDL_SetRenderDrawColor(r, 40, 80, 120, 255);
            SDL_RenderClear(r);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
        // The matrix flips y, so the corners are given negated and swapped: a quad from y = -500
        // with height 1600 is passed as -1100 to 500 and lands on the same pixels as dst below.
        const Affine2 screen{1, 0, 0, -1, 0, 0};
        drawQuad(cut->renderer(), screen,
                 {float(quad.x), -float(quad.y + quad.h), float(quad.x + quad.w), -float(quad.y)}, a, tint);
        SDL_SetTextureColorMod(b, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(b, tint.a);
        const SDL_FRect dst{float(quad.x), float(quad.y), float(quad.w), float(quad.h)};
        SDL_RenderCopyF(whole->renderer(), b, nullptr, &dst);
        const SDL_Rect all{0, 0, ViewMapping::kWidth, ViewMapping::kHeight};
        const RgbImage x = cut->readPixels(all), y = whole->readPixels(all);
        SDL_DestroyTexture(a);
        SDL_DestroyTexture(b);
        int worst = 0;
        // The bytes are promoted to int before the subtraction, so a negative difference doesn't
        // wrap.
        for (std::size_t i = 0; i < x.rgb.size(); ++i) worst = std::max(worst, std::abs(x.rgb[i] - y.rgb[i]));
        return worst;
    }
};

TEST_F(QuadCutDrawing, ShowsWhatTheWholeQuadShowed) {
    struct Case {
        const char* what;
        SDL_Rect quad;
        int texW, texH;
        SDL_Color tint;
        // Zero demands identical pixels. Only the step of 5 pixels to 2 texels gets some slack;
        // the coarse quad can demand zero because it is drawn whole.
        int tolerance;
    };
    // A pixel step of a power of two keeps the filter's fixed-point steps exact;
    // others drift by 1/128 of a texel at most: a few levels even on noise, where
    // a cut one texel off differs by a hundred.
    const Case cases[] = {
        {"four pixels a texel, past every edge", {-700, -500, 2560, 1600}, 640, 400, {255, 255, 255, 255}, 0},
        {"16 pixels to 7 texels, tinted and faded", {-300, -900, 1600, 3200}, 700, 1400, {200, 150, 255, 100}, 0},
        {"5 pixels to 2 texels", {-900, -300, 3000, 1600}, 1200, 640, {255, 255, 255, 255}, 6},
        {"shrunk, crossing the bottom", {100, 500, 200, 300}, 400, 600, {255, 255, 255, 255}, 0},
        {"too coarse to cut", {-50, 300, 206, 180}, 400, 360, {255, 255, 255, 255}, 0},
    };
    for (const auto& c : cases) EXPECT_LE(worstDifference(c.quad, c.texW, c.texH, c.tint), c.tolerance) << c.what;
}

}  // namespace
}  // namespace tv
