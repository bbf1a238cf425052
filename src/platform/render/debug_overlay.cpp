/*
 * Draws collider outlines and labels in one recursive walk of the node tree. visit carries the
 * parent's world matrix down, derives each node's own from it, and takes the outline points from
 * node space to the screen before drawing them. A node is drawn before its children, so theirs
 * land on top.
 */
#include "platform/render/debug_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/quad.h"
#include "platform/scene/components.h"

namespace tv {
namespace {

constexpr int kGroundLayer = 8;
constexpr float kLineWidth = 2;
constexpr int kLabelPixels = 12;
constexpr int kCircleSegments = 32;
constexpr SDL_Color kSolid{70, 230, 90, 255};
constexpr SDL_Color kTrigger{255, 180, 30, 255};
constexpr SDL_Color kGround{60, 190, 255, 255};
constexpr SDL_Color kLabel{255, 255, 255, 255};

// The trigger test comes first, so a trigger on the ground layer keeps the trigger colour.
SDL_Color colliderColour(const Node& node, const Collider& c) {
    if (c.isTrigger) return kTrigger;
    return node.layer == kGroundLayer ? kGround : kSolid;
}

// Points in node space, in order round the shape so that drawClosed can join neighbours. Another
// kind of collider gives no points: nothing is outlined, yet visit still labels its node.
std::vector<Vec2> outline(const Collider& c) {
    std::vector<Vec2> points;
    if (const auto* box = c.as<BoxCollider>()) {
        // Size (4, 2) with offset (1, 0) gives h = (2, 1) and corners from (-1, -1) to (3, 1).
        const Vec2 h = box->size * 0.5f;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            points.push_back(c.offset + corner);
    } else if (const auto* circle = c.as<CircleCollider>()) {
        // Stops short of the full turn, which would repeat point 0; point 8 of 32 is a quarter
        // turn, straight along y from the centre.
        for (int i = 0; i < kCircleSegments; ++i) {
            const float t = 2 * 3.14159265f * i / kCircleSegments;
            points.push_back(c.offset + Vec2{std::cos(t), std::sin(t)} * circle->radius);
        }
    }
    return points;
}

void drawClosed(SDL_Renderer* renderer, const std::vector<Vec2>& screenPoints, SDL_Color colour) {
    // The modulo closes the shape: with four points, edge 3 runs from point 3 back to point 0.
    for (std::size_t i = 0; i < screenPoints.size(); ++i)
        drawThickLine(renderer, screenPoints[i], screenPoints[(i + 1) % screenPoints.size()], kLineWidth, colour);
}

constexpr const char* kBodyLabels[] = {"dyn", "kin", "sta"};

void drawLabel(SDL_Renderer* renderer, TextRenderer& text, const Node& node, Vec2 at) {
    std::string label = node.name();
    // The clamp keeps an unexpected body type inside kBodyLabels: 7 reads as "sta", -1 as "dyn".
    if (const auto* body = node.get<Rigidbody>()) label += std::string(" (") + kBodyLabels[std::clamp(body->bodyType, 0, 2)] + ")";
    const TextImage image = text.render(renderer, label, kLabelPixels, 0);
    if (!image.texture) return;
    // Colour and alpha modulation stay with a texture between draws, so both are set each time.
    SDL_SetTextureColorMod(image.texture, kLabel.r, kLabel.g, kLabel.b);
    SDL_SetTextureAlphaMod(image.texture, kLabel.a);
    // Centres the label on `at`, rounded to whole pixels to keep the text sharp.
    const SDL_FRect dst{std::round(at.x - image.width / 2.0f), std::round(at.y - image.height / 2.0f),
                        static_cast<float>(image.width), static_cast<float>(image.height)};
    SDL_RenderCopyF(renderer, image.texture, nullptr, &dst);
}

void visit(SDL_Renderer* renderer, TextRenderer& text, Node& node, const Affine2& parentWorld,
           const Affine2& screen) {
    if (!node.activeSelf()) return;
    const Affine2 world = parentWorld * node.localMatrix();
    // Applied right to left: node space to world, then world to screen.
    const Affine2 toScreen = screen * world;
    // A body earns a label even without a collider; a disabled collider does not earn one by
    // itself.
    bool labelled = node.get<Rigidbody>() != nullptr;
    for (auto* collider : node.getAll<Collider>()) {
        if (!collider->enabled) continue;
        std::vector<Vec2> points = outline(*collider);
        for (Vec2& p : points) p = toScreen.apply(p);
        drawClosed(renderer, points, colliderColour(node, *collider));
        labelled = true;
    }
    if (labelled) drawLabel(renderer, text, node, toScreen.apply({0, 0}));
    for (const auto& child : node.children())
        visit(renderer, text, *child, world, screen);
}

}  // namespace

void drawDebugOverlay(SDL_Renderer* renderer, TextRenderer& text, Node& root, const Affine2& screenFromWorld) {
    visit(renderer, text, root, Affine2{}, screenFromWorld);
}

}  // namespace tv
