#include "platform/render/render_target.h"

#include <algorithm>
#include <vector>

#include "platform/scene/view.h"

namespace tv {
namespace {

std::string noDisplay(const char* what) {
    return std::string("no display available (") + what + ": " + SDL_GetError() + "); run with --headless";
}

}  // namespace

std::unique_ptr<WindowTarget> WindowTarget::create(const std::string& title, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<WindowTarget> {
        if (error) *error = noDisplay(what);
        return nullptr;
    };
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetError("video is not started");
        return fail("video");
    }
    if (SDL_GetNumVideoDisplays() < 1) return fail("displays");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          ViewMapping::kWidth, ViewMapping::kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return fail("renderer");
    }
    SDL_RenderSetLogicalSize(renderer, ViewMapping::kWidth, ViewMapping::kHeight);
    return std::unique_ptr<WindowTarget>(new WindowTarget(window, renderer));
}

WindowTarget::~WindowTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool WindowTarget::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowTarget::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

RgbImage WindowTarget::readArea(SDL_Rect area) const {
    // The letter box in output pixels: the logical viewport times the render scale.
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int boxW = std::max(1, static_cast<int>(viewport.w * sx));
    const int boxH = std::max(1, static_cast<int>(viewport.h * sy));
    std::vector<std::uint8_t> box(static_cast<std::size_t>(boxW) * boxH * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, box.data(), boxW * 3) != 0) return {};

    RgbImage out{area.w, area.h, std::vector<std::uint8_t>(static_cast<std::size_t>(area.w) * area.h * 3)};
    for (int y = 0; y < area.h; ++y) {
        const int by = std::min(boxH - 1, static_cast<int>((area.y + y + 0.5f) * boxH / ViewMapping::kHeight));
        for (int x = 0; x < area.w; ++x) {
            const int bx = std::min(boxW - 1, static_cast<int>((area.x + x + 0.5f) * boxW / ViewMapping::kWidth));
            std::copy_n(box.data() + (static_cast<std::size_t>(by) * boxW + bx) * 3, 3, out.at(x, y));
        }
    }
    return out;
}

}  // namespace tv
