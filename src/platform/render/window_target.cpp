#include "platform/render/render_target.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/scene/view.h"

namespace tv {
namespace {

std::string noDisplay(const char* what) {
    return std::string("no display available (") + what + ": " + SDL_GetError() + "); run with --headless";
}

constexpr std::array<std::pair<std::string_view, WindowRenderer>, 2> kRendererNames{
    {{"software", WindowRenderer::Software}, {"gl", WindowRenderer::Gl}}};

// SDL's index of its OpenGL renderer, -1 (any accelerated one) when it has none.
int glRendererIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "opengl") return i;
    }
    return -1;
}

}  // namespace

std::optional<WindowRenderer> windowRendererNamed(std::string_view name) {
    for (const auto& [n, r] : kRendererNames)
        if (n == name) return r;
    return std::nullopt;
}

std::unique_ptr<WindowTarget> WindowTarget::create(const std::string& title, std::string* error,
                                                   WindowRenderer kind) {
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
    SDL_Renderer* renderer = nullptr;
    if (kind == WindowRenderer::Gl)
        renderer = SDL_CreateRenderer(window, glRendererIndex(), SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // The window's own surface, shown through shared memory: left to itself SDL
        // first opens a GL context only to ask the driver's vendor, which loads
        // the software GL driver and its threads for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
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
    // The letter box in output pixels. SDL keeps it so and reports it divided by
    // the render scale, rounded: at scale 1 it comes back exact.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect box;
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderGetViewport(renderer_, &box);
    SDL_RenderSetScale(renderer_, sx, sy);
    box.w = std::max(1, box.w);
    box.h = std::max(1, box.h);
    // The output pixel each frame pixel samples; only the span the area needs is
    // read back, as a death picture is a small part of a large window.
    auto column = [&](int x) { return std::min(box.w - 1, static_cast<int>((x + 0.5f) * box.w / ViewMapping::kWidth)); };
    auto row = [&](int y) { return std::min(box.h - 1, static_cast<int>((y + 0.5f) * box.h / ViewMapping::kHeight)); };
    const int x0 = column(area.x), y0 = row(area.y);
    const SDL_Rect span{box.x + x0, box.y + y0, column(area.x + area.w - 1) - x0 + 1, row(area.y + area.h - 1) - y0 + 1};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(span.w) * span.h * 3);
    if (SDL_RenderReadPixels(renderer_, &span, SDL_PIXELFORMAT_RGB24, pixels.data(), span.w * 3) != 0) return {};

    RgbImage out{area.w, area.h, std::vector<std::uint8_t>(static_cast<std::size_t>(area.w) * area.h * 3)};
    for (int y = 0; y < area.h; ++y) {
        const int by = row(area.y + y) - y0;
        for (int x = 0; x < area.w; ++x) {
            const int bx = column(area.x + x) - x0;
            std::copy_n(pixels.data() + (static_cast<std::size_t>(by) * span.w + bx) * 3, 3, out.at(x, y));
        }
    }
    return out;
}

}  // namespace tv
