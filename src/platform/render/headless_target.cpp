#include "platform/render/render_target.h"

#include <algorithm>
#include <vector>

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
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

// Nothing to show; flushing makes the surface hold the finished frame.
void HeadlessTarget::present() { SDL_RenderFlush(renderer_); }

// The surface is ours and RGBA in memory: its bytes are copied out directly, a
// good deal quicker than SDL's general conversion, once per screenshot.
RgbImage HeadlessTarget::readArea(SDL_Rect area) const {
    SDL_RenderFlush(renderer_);
    RgbImage out{area.w, area.h, std::vector<std::uint8_t>(static_cast<std::size_t>(area.w) * area.h * 3)};
    const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
    std::uint8_t* to = out.rgb.data();
    for (int y = 0; y < area.h; ++y) {
        const std::uint8_t* from = pixels + static_cast<std::size_t>(area.y + y) * surface_->pitch + area.x * 4;
        for (int x = 0; x < area.w; ++x, from += 4, to += 3) std::copy_n(from, 3, to);
    }
    return out;
}

}  // namespace tv
