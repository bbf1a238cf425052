#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/render/camera_lookup.h"
#include "platform/render/debug_overlay.h"
#include "platform/render/quad.h"

namespace tv {
namespace {

const Camera kNoCamera;

// Where a text of `width` local units sits on its node's x axis.
float textLeft(TextAlign align, float boxWidth, float width) {
    if (align == TextAlign::Center) return -width / 2;
    if (boxWidth > 0) return align == TextAlign::Left ? -boxWidth / 2 : boxWidth / 2 - width;
    return align == TextAlign::Left ? 0 : -width;
}

}  // namespace

SceneRenderer::SceneRenderer(RenderTarget& target, SpriteAtlas& sprites, TextRenderer& text)
    : target_(target), sprites_(sprites), text_(text) {}

ViewMapping SceneRenderer::view(Scene& scene) const {
    ViewMapping v;
    if (Node* cam = findActiveCamera(scene.root())) {
        v.camera = cam->position().xy();
        v.halfHeight = cam->get<Camera>()->halfHeight;
    }
    return v;
}

void SceneRenderer::draw(Scene& scene) {
    SDL_Renderer* r = target_.renderer();
    Node* cam = findActiveCamera(scene.root());
    const SDL_Color bg = toSdl(cam ? cam->get<Camera>()->background : kNoCamera.background);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // A window of another shape gets black bars, never more of the world: what
    // lies beside the design frame could give a trap away.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect frame{0, 0, ViewMapping::kWidth, ViewMapping::kHeight};
    SDL_RenderSetClipRect(r, &frame);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(r, &frame);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    const ViewMapping v = view(scene);
    const Affine2 screen = screenFromWorld(v.camera, v.pixelsPerUnit());
    drawNode(scene.root(), Affine2{}, screen);
    if (overlay_) drawDebugOverlay(r, text_, scene.root(), screen);
}

void SceneRenderer::drawNode(Node& node, const Affine2& parentWorld, const Affine2& screen) {
    if (!node.activeSelf()) return;
    const Affine2 world = parentWorld * node.localMatrix();
    const Affine2 toScreen = screen * world;
    for (const auto& component : node.components()) {
        if (!component->enabled) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            drawImage(node, *image, toScreen);
        else if (const auto* text = dynamic_cast<const Text*>(component.get()))
            drawText(*text, toScreen);
    }
    for (const auto& child : node.children()) drawNode(*child, world, screen);
}

void SceneRenderer::drawImage(Node& node, const Image& image, const Affine2& toScreen) {
    const std::string* sprite = &image.sprite;
    if (const auto* animator = node.get<Animator>(); animator && animator->enabled) {
        if (const auto pose = animator->poses.find(animator->state); pose != animator->poses.end())
            sprite = &pose->second;
    }
    const Vec2 h = image.size * 0.5f;
    drawQuad(target_.renderer(), toScreen, {-h.x, -h.y, h.x, h.y}, spriteTexture(*sprite), toSdl(image.color));
}

SDL_Texture* SceneRenderer::spriteTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SDL_Texture* t = sprites_.texture(name)) return t;
    if (warnedSprites_.insert(name).second) logger().warning("no sprite named \"" + name + "\"; drawing a plain quad");
    return nullptr;
}

// Pixels per local unit along the node's vertical axis: what the font size means.
TextImage SceneRenderer::renderText(const Text& text, float unit) {
    if (text.text.empty() || unit <= 0) return {};
    const float pixelSize = text.fontSize * unit;
    // NaN and absurd sizes from content or tweens fail here instead of in the font library.
    if (!(pixelSize >= 1)) return {};
    const auto align = static_cast<TextAlign>(std::clamp(text.align, 0, 2));
    const int pixels = static_cast<int>(std::lround(std::min(pixelSize, float(TextRenderer::kMaxPixelSize))));
    const float wrapPixels = std::min(text.size.x * unit, float(1 << 16));
    const int wrap = wrapPixels > 0 ? std::max(1, static_cast<int>(std::lround(wrapPixels))) : 0;
    return text_.render(target_.renderer(), text.text, pixels, wrap, align);
}

void SceneRenderer::drawText(const Text& text, const Affine2& toScreen) {
    const float unit = std::abs(toScreen.scale().y);
    const TextImage image = renderText(text, unit);
    if (!image.texture) return;
    const float w = image.width / unit, h = image.height / unit;
    const float left = textLeft(static_cast<TextAlign>(std::clamp(text.align, 0, 2)), text.size.x, w);
    drawQuad(target_.renderer(), toScreen, {left, -h / 2, left + w, h / 2}, image.texture, toSdl(text.color));
}

int SceneRenderer::textLines(Scene& scene, const Node& node) {
    const Text* text = node.get<Text>();
    if (!text) return 0;
    const ViewMapping v = view(scene);
    const Affine2 toScreen = screenFromWorld(v.camera, v.pixelsPerUnit()) * node.worldMatrix();
    return renderText(*text, std::abs(toScreen.scale().y)).lines;
}

}  // namespace tv
