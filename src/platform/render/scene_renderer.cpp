/*
 * Turns a scene tree into a flat list of textured quads and then draws that list in order.
 * Collecting walks the tree, drops what cannot show and hashes the rest into a signature;
 * submitting paints the list and records that signature as the one on screen. Comparing the two
 * lets an unchanged frame be skipped. The queries about text lines and drawn pieces go through the
 * same text and collecting code, so their answers match what a draw would do.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/render/camera_lookup.h"
#include "platform/render/debug_overlay.h"

namespace tv {
namespace {

const Camera kNoCamera;
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Where a text of `width` local units sits on its node's x axis.
float textLeft(TextAlign align, float boxWidth, float width) {
    // For text 40 wide, centring gives -20 with or without a box. In a box 100 wide, left gives
    // -50 and right gives 10, so the text ends at 50. Without a box the node's origin is the edge:
    // 0 or -40.
    if (align == TextAlign::Center) return -width / 2;
    if (boxWidth > 0) return align == TextAlign::Left ? -boxWidth / 2 : boxWidth / 2 - width;
    return align == TextAlign::Left ? 0 : -width;
}

LocalRect screenBox(const Affine2& m, LocalRect r) {
    const Vec2 corners[4] = {m.apply({r.x0, r.y0}), m.apply({r.x1, r.y0}), m.apply({r.x1, r.y1}),
                             m.apply({r.x0, r.y1})};
    LocalRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        box.x0 = std::min(box.x0, c.x), box.x1 = std::max(box.x1, c.x);
        box.y0 = std::min(box.y0, c.y), box.y1 = std::max(box.y1, c.y);
    }
    return box;
}

bool within(const Node* n, const Node& root) {
    for (; n; n = n->parent())
        if (n == &root) return true;
    return false;
}

// A pixel of slack: SDL rounds blit corners and samples triangle pixel centres.
bool outsideFrame(const Affine2& m, LocalRect r) {
    const LocalRect b = screenBox(m, r);
    // The box around a turned quad can touch the frame when the quad does not; that costs a
    // needless draw but hides nothing.
    return b.x1 < -1 || b.y1 < -1 || b.x0 > ViewMapping::kWidth + 1 || b.y0 > ViewMapping::kHeight + 1;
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
    collect(scene);
    submit(scene);
}

bool SceneRenderer::drawIfChanged(Scene& scene) {
    collect(scene);
    // The overlay's own drawing is not part of the signature, so while it is on, every call draws.
    if (drewOnce_ && signature_ == drawnSignature_ && !overlay_) return false;
    submit(scene);
    return true;
}

void SceneRenderer::mix(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    // FNV-1a: xor a byte, then multiply. The result depends on order, so quads that trade places
    // change the signature.
    for (std::size_t i = 0; i < size; ++i) signature_ = (signature_ ^ p[i]) * kFnvPrime;
}

void SceneRenderer::collect(Scene& scene) {
    // Read anew for each collect, because resizing a window changes it and it decides how fine the
    // sprites must be.
    SDL_RenderGetScale(target_.renderer(), &outputScale_.x, &outputScale_.y);
    // A sprite not painted at its size yet is waited for and the frame collected
    // again; each pass can only ask for finer levels, so a few always settle.
    for (int pass = 0; pass <= kMaxSpriteLevel + 1; ++pass) {
        collectOnce(scene);
        // When paintings came in, quads_ may still point at textures they replaced, so the list
        // must be built again before drawing.
        if (!sprites_.settle()) break;
    }
}

void SceneRenderer::collectOnce(Scene& scene) {
    quads_.clear();
    signature_ = kFnvBasis;
    Node* cam = findActiveCamera(scene.root());
    background_ = toSdl(cam ? cam->get<Camera>()->background : kNoCamera.background);
    // The camera needs no mixing of its own: its position and zoom reach the signature through the
    // quads' toScreen.
    mix(&background_, sizeof background_);
    const ViewMapping v = view(scene);
    screen_ = screenFromWorld(v.camera, v.pixelsPerUnit());
    collectNode(scene.root(), Affine2{}, screen_);
}

void SceneRenderer::submit(Scene& scene) {
    SDL_Renderer* r = target_.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // A window of another shape gets black bars, never more of the world: what
    // lies beside the design frame could give a trap away.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect frame{0, 0, ViewMapping::kWidth, ViewMapping::kHeight};
    SDL_RenderSetClipRect(r, &frame);
    SDL_SetRenderDrawColor(r, background_.r, background_.g, background_.b, 255);
    SDL_RenderFillRect(r, &frame);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Quad& q : quads_) drawQuad(r, q.toScreen, q.rect, q.texture, q.tint);
    if (overlay_) drawDebugOverlay(r, text_, scene.root(), screen_);
    // Set here and not while collecting, so a collect made for a query does not change what counts
    // as shown.
    drawnSignature_ = signature_;
    drewOnce_ = true;
}

void SceneRenderer::collectNode(Node& node, const Affine2& parentWorld, const Affine2& screen) {
    // An inactive node hides its whole subtree, while a disabled component hides just itself. A
    // node's own pieces come before its children's, so children land on top.
    if (!node.activeSelf()) return;
    const Affine2 world = parentWorld * node.localMatrix();
    const Affine2 toScreen = screen * world;
    for (const auto& component : node.components()) {
        if (!component->enabled) continue;
        if (const auto* image = component->as<Image>())
            collectImage(node, *image, toScreen);
        else if (const auto* text = component->as<Text>())
            collectText(node, *text, toScreen);
    }
    for (const auto& child : node.children()) collectNode(*child, world, screen);
}

void SceneRenderer::collectImage(Node& node, const Image& image, const Affine2& toScreen) {
    const std::string* sprite = &image.sprite;
    if (const auto* animator = node.get<Animator>(); animator && animator->enabled) {
        if (const auto pose = animator->poses.find(animator->state); pose != animator->poses.end())
            sprite = &pose->second;
    }
    const Vec2 h = image.size * 0.5f;
    const LocalRect rect{-h.x, -h.y, h.x, h.y};
    const SDL_Color tint = toSdl(image.color);
    // Nothing is painted for a sprite that does not show.
    if (!shows(toScreen, rect, tint)) return;
    const Vec2 scale = toScreen.scale();
    SDL_Texture* texture = spriteTexture(*sprite, {image.size.x * scale.x, image.size.y * scale.y});
    const std::size_t before = quads_.size();
    addQuad(node, toScreen, rect, texture, tint);
    // A freed texture's address can come back for another picture; the name cannot.
    if (quads_.size() != before) mix(sprite->data(), sprite->size());
}

SDL_Texture* SceneRenderer::spriteTexture(const std::string& name, Vec2 designPixels) {
    if (name.empty()) return nullptr;
    // Null can mean an unknown name or a sprite not painted yet; has() tells them apart, so that
    // waiting gives no warning.
    if (SDL_Texture* t = sprites_.request(name, designPixels.x * outputScale_.x, designPixels.y * outputScale_.y))
        return t;
    if (sprites_.has(name)) return nullptr;  // being painted: the next pass has it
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
    // A box narrower than one pixel still wraps at 1, as 0 stands for no box. The cap above keeps
    // the rounding within int.
    const int wrap = wrapPixels > 0 ? std::max(1, static_cast<int>(std::lround(wrapPixels))) : 0;
    return text_.render(target_.renderer(), text.text, pixels, wrap, align);
}

void SceneRenderer::collectText(const Node& node, const Text& text, const Affine2& toScreen) {
    const float unit = std::abs(toScreen.scale().y);
    const TextImage image = renderText(text, unit);
    if (!image.texture) return;
    // Back to local units: 90 pixels at unit 1.5 become 60, which toScreen enlarges to 90 again. A
    // unit of 0 never gets here, since renderText returns no texture for it.
    const float w = image.width / unit, h = image.height / unit;
    const int align = std::clamp(text.align, 0, 2);
    const float left = textLeft(static_cast<TextAlign>(align), text.size.x, w);
    const std::size_t before = quads_.size();
    addQuad(node, toScreen, {left, -h / 2, left + w, h / 2}, image.texture, toSdl(text.color));
    if (quads_.size() == before) return;
    // As with sprite names, another text can come back at the same texture address and size.
    mix(text.text.data(), text.text.size());
    mix(&align, sizeof align);
}

bool SceneRenderer::shows(const Affine2& toScreen, LocalRect rect, SDL_Color tint) {
    // A determinant near zero means the quad is flattened to a line or point, as by a scale of 0
    // on one axis.
    return tint.a != 0 && std::abs(toScreen.determinant()) >= 1e-12f && !outsideFrame(toScreen, rect);
}

void SceneRenderer::addQuad(const Node& node, const Affine2& toScreen, LocalRect rect, SDL_Texture* texture,
                            SDL_Color tint) {
    if (!shows(toScreen, rect, tint)) return;
    quads_.push_back({&node, toScreen, rect, texture, tint});
    // Mixed field by field to leave the node's address out: two nodes that look the same count as
    // the same picture.
    mix(&toScreen, sizeof toScreen);
    mix(&rect, sizeof rect);
    mix(&texture, sizeof texture);
    mix(&tint, sizeof tint);
}

int SceneRenderer::textLines(Scene& scene, const Node& node) {
    const Text* text = node.get<Text>();
    if (!text) return 0;
    const ViewMapping v = view(scene);
    // Built from the node's world matrix, not from quads_, so it also answers for nodes that are
    // off screen or inactive.
    const Affine2 toScreen = screenFromWorld(v.camera, v.pixelsPerUnit()) * node.worldMatrix();
    return renderText(*text, std::abs(toScreen.scale().y)).lines;
}

std::vector<SceneRenderer::DrawnPiece> SceneRenderer::drawnPieces(Scene& scene, const Node& node) {
    collect(scene);
    std::vector<DrawnPiece> out;
    for (std::size_t i = 0; i < quads_.size(); ++i)
        if (within(quads_[i].node, node)) out.push_back({i, screenBox(quads_[i].toScreen, quads_[i].rect)});
    return out;
}

}  // namespace tv
