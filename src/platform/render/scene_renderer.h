#pragma once
#include <set>
#include <string>

#include "platform/render/render_target.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/view.h"

namespace tv {

// Draws a scene as its camera sees it: the camera's background, then every node
// active in the hierarchy, depth first in sibling order, so later siblings land
// on top. The debug overlay adds collider outlines and names for level building.
class SceneRenderer {
public:
    SceneRenderer(RenderTarget& target, SpriteAtlas& sprites, TextRenderer& text);

    // The whole frame into the target; presenting is the caller's.
    void draw(Scene& scene);
    void setDebugOverlay(bool on) { overlay_ = on; }
    bool debugOverlay() const { return overlay_; }
    // The mapping of the first active node with a Camera; the default view without one.
    ViewMapping view(Scene& scene) const;
    // How many lines the node's text takes as it would be drawn now (0 without text).
    int textLines(Scene& scene, const Node& node);

private:
    void drawNode(Node& node, const Affine2& parentWorld, const Affine2& screen);
    void drawImage(Node& node, const Image& image, const Affine2& toScreen);
    void drawText(const Text& text, const Affine2& toScreen);
    TextImage renderText(const Text& text, float unit);
    SDL_Texture* spriteTexture(const std::string& name);

    RenderTarget& target_;
    SpriteAtlas& sprites_;
    TextRenderer& text_;
    bool overlay_ = false;
    std::set<std::string, std::less<>> warnedSprites_;
};

}  // namespace tv
