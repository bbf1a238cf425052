/*
 * Reads a frame back as packed RGB: the public call clips the area to the design frame, then the
 * overridable one copies the pixels.
 */
#include "platform/render/render_target.h"

#include <algorithm>
#include <vector>

#include "platform/scene/view.h"

namespace tv {

RenderTarget::~RenderTarget() = default;

RgbImage RenderTarget::readPixels(SDL_Rect area) const {
    const SDL_Rect frame{0, 0, ViewMapping::kWidth, ViewMapping::kHeight};
    SDL_Rect inside;
    if (area.w <= 0 || area.h <= 0 || !SDL_IntersectRect(&area, &frame, &inside)) return {};
    return readArea(inside);
}

RgbImage RenderTarget::readArea(SDL_Rect area) const {
    RgbImage out{area.w, area.h, std::vector<std::uint8_t>(static_cast<std::size_t>(area.w) * area.h * 3)};
    // The pitch is exactly three bytes per pixel, matching the buffer; a failed read gives an
    // empty image.
    if (SDL_RenderReadPixels(sdlRenderer(), &area, SDL_PIXELFORMAT_RGB24, out.rgb.data(), area.w * 3) != 0)
        return {};
    return out;
}

}  // namespace tv
