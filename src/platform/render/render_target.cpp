#include "platform/render/render_target.h"

#include "platform/scene/view.h"

namespace tv {

RenderTarget::~RenderTarget() = default;

RgbImage RenderTarget::readPixels(SDL_Rect area) const {
    const SDL_Rect frame{0, 0, ViewMapping::kWidth, ViewMapping::kHeight};
    SDL_Rect inside;
    if (area.w <= 0 || area.h <= 0 || !SDL_IntersectRect(&area, &frame, &inside)) return {};
    return readArea(inside);
}

}  // namespace tv
