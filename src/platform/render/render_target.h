#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/png/rgb_image.h"

namespace tv {

// Where a frame is drawn: a window or an off-screen surface. Drawing code only
// sees the SDL renderer, so both show the same pixels.
class RenderTarget {
public:
    virtual ~RenderTarget();
    virtual SDL_Renderer* renderer() = 0;
    virtual void present() = 0;

    // Pixels of the design-resolution frame (1136x640) inside `area`, clipped to
    // the frame; empty when nothing of it is inside. Read before present().
    RgbImage readPixels(SDL_Rect area) const;

protected:
    // `area` lies inside the design frame; the default reads the renderer 1:1.
    virtual RgbImage readArea(SDL_Rect area) const;
    virtual SDL_Renderer* sdlRenderer() const = 0;
};

// Draws into an RGBA32 surface of the design resolution with the software
// renderer: no display needed, the same pixels on every machine.
class HeadlessTarget : public RenderTarget {
public:
    static std::unique_ptr<HeadlessTarget> create(std::string* error);
    ~HeadlessTarget() override;

    SDL_Renderer* renderer() override { return renderer_; }
    void present() override;
    SDL_Surface* surface() const { return surface_; }

protected:
    SDL_Renderer* sdlRenderer() const override { return renderer_; }

private:
    HeadlessTarget(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

// How a window draws: SDL's own software renderer (the same pixels as headless,
// into the window's surface) or SDL's OpenGL renderer. Without a GPU the GL one
// runs on a software GL driver, slower to start and heavier for what it draws.
enum class WindowRenderer { Software, Gl };
inline constexpr WindowRenderer kDefaultWindowRenderer = WindowRenderer::Software;
// "software" or "gl"; nullopt for any other name.
std::optional<WindowRenderer> windowRendererNamed(std::string_view name);

// A resizable window, letter-boxed to the design resolution.
class WindowTarget : public RenderTarget {
public:
    // Null when no window can be opened (no display); `error` says why. A GL
    // renderer that cannot start falls back to the software one.
    static std::unique_ptr<WindowTarget> create(const std::string& title, std::string* error,
                                                WindowRenderer renderer = kDefaultWindowRenderer);
    ~WindowTarget() override;

    SDL_Renderer* renderer() override { return renderer_; }
    void present() override { SDL_RenderPresent(renderer_); }
    void toggleFullscreen();
    bool fullscreen() const;
    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
    SDL_Window* window() const { return window_; }

protected:
    // The window's pixels are the frame scaled into the letter box; sample them back.
    RgbImage readArea(SDL_Rect area) const override;
    SDL_Renderer* sdlRenderer() const override { return renderer_; }

private:
    WindowTarget(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace tv
