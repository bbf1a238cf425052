#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/render/quad.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/view.h"

namespace tv {

// Draws a scene as its camera sees it: the camera's background, then every node
// active in the hierarchy, depth first in sibling order, so later siblings land
// on top. What lies wholly outside the frame is skipped. The debug overlay adds
// collider outlines and names for level building.
class SceneRenderer {
public:
    SceneRenderer(RenderTarget& target, SpriteAtlas& sprites, TextRenderer& text);

    // The whole frame into the target; presenting is the caller's. A frame that
    // shows a sprite not painted at its size yet waits for it.
    void draw(Scene& scene);
    // Draws only when the frame differs from the one drawn last (what shows,
    // where, in which colour): a window keeps showing its last frame, so a still
    // screen costs a walk of the tree. True when it drew.
    bool drawIfChanged(Scene& scene);
    // The next drawIfChanged draws: the shown frame was lost (the window was
    // uncovered or resized).
    void redrawNext() { drewOnce_ = false; }
    void setDebugOverlay(bool on) {
        overlay_ = on;
        redrawNext();
    }
    bool debugOverlay() const { return overlay_; }
    // The mapping of the first active node with a Camera; the default view without one.
    ViewMapping view(Scene& scene) const;
    // How many lines the node's text takes as it would be drawn now (0 without text).
    int textLines(Scene& scene, const Node& node);
    // What the node and everything below it would draw now, in drawing order: the
    // place of each piece in the frame's order and its box on the screen (design
    // pixels, y down). Empty when nothing of it shows.
    struct DrawnPiece {
        std::size_t order;
        LocalRect box;
    };
    std::vector<DrawnPiece> drawnPieces(Scene& scene, const Node& node);

private:
    struct Quad {
        const Node* node;
        Affine2 toScreen;
        LocalRect rect;
        SDL_Texture* texture;
        SDL_Color tint;
    };

    // Fills quads_, background_ and signature_ from the scene.
    void collect(Scene& scene);
    void collectOnce(Scene& scene);
    void submit(Scene& scene);
    void collectNode(Node& node, const Affine2& parentWorld, const Affine2& screen);
    void collectImage(Node& node, const Image& image, const Affine2& toScreen);
    void collectText(const Node& node, const Text& text, const Affine2& toScreen);
    static bool shows(const Affine2& toScreen, LocalRect rect, SDL_Color tint);
    void addQuad(const Node& node, const Affine2& toScreen, LocalRect rect, SDL_Texture* texture, SDL_Color tint);
    TextImage renderText(const Text& text, float unit);
    void mix(const void* bytes, std::size_t size);
    SDL_Texture* spriteTexture(const std::string& name, Vec2 designPixels);

    RenderTarget& target_;
    SpriteAtlas& sprites_;
    TextRenderer& text_;
    bool overlay_ = false;
    Vec2 outputScale_{1, 1};  // output pixels per design pixel
    std::set<std::string, std::less<>> warnedSprites_;
    std::vector<Quad> quads_;
    SDL_Color background_{};
    Affine2 screen_;
    std::uint64_t signature_ = 0;
    std::uint64_t drawnSignature_ = 0;
    bool drewOnce_ = false;
};

}  // namespace tv
