/*
 * Draws an untextured quad with drawQuad over a frame full of boxes and demands exactly the pixels
 * that SDL's own blended fill gives on a second target, for two opaque tints and a translucent
 * one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/quad.h"
#include "platform/render/render_target.h"
#include "platform/scene/view.h"

namespace tv {
namespace {

// A plain quad over a busy frame, through drawQuad and blended by SDL itself:
// an opaque one is filled, and must come out the same.
TEST(Quad, PlainQuadsShowWhatBlendingThemShowed) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const SDL_Color tint : {SDL_Color{0, 0, 0, 255}, SDL_Color{201, 77, 13, 255}, SDL_Color{201, 77, 13, 90}}) {
        std::string error;
        auto ours = HeadlessTarget::create(&error), blended = HeadlessTarget::create(&error);
        ASSERT_TRUE(ours && blended) << error;
        for (SDL_Renderer* r : {ours->renderer(), blended->renderer()}) {
            // The seed restarts for each renderer, so both targets get the same boxes beneath the
            // quad.
            unsigned seed = 5;
            for (int i = 0; i < 300; ++i) {
                seed = seed * 1103515245u + 12345u;
                SDL_SetRenderDrawColor(r, seed >> 8 & 255, seed >> 16 & 255, seed >> 24 & 255, 255);
                const SDL_Rect box{int(seed % 1136), int(seed / 7 % 640), int(seed / 11 % 90) + 1, 40};
                SDL_RenderFillRect(r, &box);
            }
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
        // The flipped y turns -1100 to 500 into -500 to 1100, the same area as the rectangle 1600
        // high below.
        drawQuad(ours->renderer(), Affine2{1, 0, 0, -1, 0, 0}, {-900, -1100, 2100, 500}, nullptr, tint);
        SDL_SetRenderDrawColor(blended->renderer(), tint.r, tint.g, tint.b, tint.a);
        const SDL_FRect whole{-900, -500, 3000, 1600};
        SDL_RenderFillRectF(blended->renderer(), &whole);
        const SDL_Rect all{0, 0, ViewMapping::kWidth, ViewMapping::kHeight};
        EXPECT_TRUE(ours->readPixels(all).rgb == blended->readPixels(all).rgb) << int(tint.a);
        // Whatever mode drawQuad uses for an opaque fill, the renderer must be back in blend mode
        // afterwards, or later translucent drawing would come out solid.
        SDL_BlendMode mode;
        SDL_GetRenderDrawBlendMode(ours->renderer(), &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "what is drawn next still blends";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tv
