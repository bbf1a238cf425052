/*
 * Provides a render target without a window: an SDL software renderer draws into a memory surface
 * of the view's size. create returns null with a reason if either part cannot be made, and frees
 * the surface when only the renderer fails; a finished target owns both.
 */
#include "platform/render/render_target.h"

#include "platform/scene/view.h"

namespace tv {

std::unique_ptr<HeadlessTarget> HeadlessTarget::create(std::string* error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, ViewMapping::kWidth, ViewMapping::kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = std::string("cannot make the off-screen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<HeadlessTarget>(new HeadlessTarget(surface, renderer));
}

HeadlessTarget::~HeadlessTarget() {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

// Nothing to show; flushing makes the surface hold the finished frame.
void HeadlessTarget::present() { SDL_RenderFlush(renderer_); }

}  // namespace tv
