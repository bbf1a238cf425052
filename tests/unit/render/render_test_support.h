/*
 * Shared ground for the render tests: a fixture that builds a headless target, an atlas, a text
 * renderer and a scene renderer, plus helpers to fill a scene and look at pixels. A typical test
 * adds nodes, calls frame() to draw and read the picture, then compares colours with at() or
 * pixelAtWorld() and near(). The drawing objects depend on one another, so they are built in order
 * and taken down in reverse.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/render_target.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/components.h"
#include "platform/scene/scene.h"

namespace tv::test {

struct Rgb {
    // Ints, because a stream would print byte-sized channels as characters.
    int r, g, b;
};

// Each channel is compared on its own, so (127, 0, 128) matches (128, 0, 127). The default allows
// for rounding in blending and scaling; 0 asks for equality.
inline bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb at(const RgbImage& img, int x, int y) {
    const auto* p = img.at(x, y);
    return {p[0], p[1], p[2]};
}

// Must exist on the test machine and hold Chinese glyphs, which the wrapping tests use.
inline constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A headless target with its atlas, text and scene renderer, and a scene whose
// camera sits at the origin over a black background.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here makes GoogleTest skip the test body but still run TearDown,
        // which copes because resetting an empty pointer does nothing.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        target = HeadlessTarget::create(&error);
        ASSERT_TRUE(target) << error;
        atlas = std::make_unique<SpriteAtlas>(target->renderer());
        text = std::make_unique<TextRenderer>(kFont);
        renderer = std::make_unique<SceneRenderer>(*target, *atlas, *text);
        camera = add(scene.root(), "camera", {0, 0});
        camera->add<Camera>()->background = Color{0, 0, 0, 1};
    }
    void TearDown() override {
        // The renderer was built on the atlas and text, and the atlas on the target's SDL
        // renderer, so users go before what they use and SDL goes last.
        renderer.reset();
        text.reset();
        atlas.reset();
        target.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The position is relative to the parent, so the parent's scale and turn apply to it.
    Node* add(Node& parent, const std::string& name, Vec2 position) {
        Node* n = parent.addChild(Node::create(name));
        n->localPosition = Vec3(position);
        return n;
    }
    Node* addImage(Node& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                   const std::string& sprite = "") {
        Node* n = add(parent, name, position);
        auto* image = n->add<Image>();
        image->size = size;
        image->color = color;
        image->sprite = sprite;
        return n;
    }
    void loadSprites(const std::string& json) {
        auto err = atlas->load(json, "sprites.json");
        // A fatal assertion in a helper ends the helper, not the test that called it.
        ASSERT_FALSE(err) << err->describe();
    }
    RgbImage frame() {
        // Draws unconditionally, so tests can call it again without changing the scene.
        renderer->draw(scene);
        return target->readPixels({0, 0, ViewMapping::kWidth, ViewMapping::kHeight});
    }
    Rgb pixelAtWorld(const RgbImage& img, Vec2 world) {
        // Uses the camera as it is now, so `img` must come from the same view. With the default
        // view (1, 1) becomes (668, 220): screen y runs downwards.
        const Vec2 s = renderer->view(scene).worldToScreen(world);
        return at(img, static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Scene scene;
    std::unique_ptr<HeadlessTarget> target;
    std::unique_ptr<SpriteAtlas> atlas;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<SceneRenderer> renderer;
    Node* camera = nullptr;
};

}  // namespace tv::test
