/*
 * Checks when drawIfChanged() draws: it returns true when the picture would differ from the last
 * one drawn and false when it would not. SetUp builds a small scene and draws it once, so a test
 * starts from a settled picture and a later true comes from the test's own change. A table of
 * small scene edits feeds one parameterised test, which expects a single redraw per edit. The
 * other tests cover forced redraws, the debug overlay, and nodes outside or partly inside the
 * frame.
 */
#include <functional>
#include <string>

#include "render_test_support.h"

namespace tv::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};

constexpr const char* kSprites = R"({"sprites": {
  "red": {"size": [8, 8], "shapes": [{"shape": "rect", "at": [0, 0], "size": [8, 8], "fill": "#ff0000"}]},
  "blue": {"size": [8, 8], "shapes": [{"shape": "rect", "at": [0, 0], "size": [8, 8], "fill": "#0000ff"}]}}})";

// A box, a text and a sprite, drawn once.
class RedrawTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        loadSprites(kSprites);
        box = addImage(scene.root(), "box", {-1, 0}, {0.5f, 0.5f}, kRed);
        sprite = addImage(scene.root(), "sprite", {1, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, "red");
        label = add(scene.root(), "label", {0, 1});
        label->add<Text>()->text = "Score 10";
        // Uses up the first draw, which is due because nothing has been drawn yet. Without it a
        // test's first drawIfChanged() would return true whatever the test did.
        ASSERT_TRUE(renderer->drawIfChanged(scene));
    }
    Node* box = nullptr;
    Node* sprite = nullptr;
    Node* label = nullptr;
};

TEST_F(RedrawTest, AnUnchangedSceneIsNotDrawnAgain) {
    const RgbImage before = target->readPixels({0, 0, ViewMapping::kWidth, ViewMapping::kHeight});
    EXPECT_FALSE(renderer->drawIfChanged(scene));
    EXPECT_FALSE(renderer->drawIfChanged(scene));
    // Comparing the raw bytes shows that the skipped calls left the target's picture alone.
    EXPECT_EQ(target->readPixels({0, 0, ViewMapping::kWidth, ViewMapping::kHeight}).rgb, before.rgb);
    // Nothing in the scene changes here, so the request alone must cause the draw, and one draw
    // must use it up.
    renderer->redrawNext();
    EXPECT_TRUE(renderer->drawIfChanged(scene)) << "the window lost its picture";
    EXPECT_FALSE(renderer->drawIfChanged(scene));
}

// What a change may touch.
struct Stage {
    // The table's lambdas are built when the tests are registered, before a fixture exists, so
    // they cannot capture nodes. They get them through this struct, filled in the test body.
    Scene& scene;
    Node* camera;
    Node* box;
    Node* sprite;
    Node* label;
};

struct Change {
    // Doubles as the failure message and, with spaces replaced, as the test name, so it must be
    // unique in the table.
    const char* what;
    std::function<void(Stage&)> apply;
};

class RedrawChangeTest : public RedrawTest, public ::testing::WithParamInterface<Change> {};

TEST_P(RedrawChangeTest, AnyVisibleChangeDrawsOnce) {
    Stage stage{scene, camera, box, sprite, label};
    GetParam().apply(stage);
    EXPECT_TRUE(renderer->drawIfChanged(scene)) << GetParam().what;
    // The second call proves that the draw recorded the new state; a change noticed but not
    // remembered would redraw for ever.
    EXPECT_FALSE(renderer->drawIfChanged(scene)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RedrawChangeTest,
    ::testing::Values(
        Change{"move", [](Stage& t) { t.box->localPosition.x += 0.01f; }},
        Change{"turn", [](Stage& t) { t.box->localEuler.z = 10; }},
        Change{"resize", [](Stage& t) { t.box->get<Image>()->size.x = 0.6f; }},
        Change{"recolour", [](Stage& t) { t.box->get<Image>()->color.g = 0.5f; }},
        Change{"fade", [](Stage& t) { t.box->get<Image>()->color.a = 0.5f; }},
        Change{"hide", [](Stage& t) { t.box->setActive(false); }},
        Change{"disable", [](Stage& t) { t.box->get<Image>()->enabled = false; }},
        Change{"another sprite", [](Stage& t) { t.sprite->get<Image>()->sprite = "blue"; }},
        Change{"an animator pose", [](Stage& t) {
                   // The Image keeps naming "red"; the picture changes because the pose for the
                   // animator's starting state, "init", puts "blue" in its place.
                   auto* a = t.sprite->add<Animator>();
                   a->poses = {{"init", "blue"}};
               }},
        Change{"same length text", [](Stage& t) { t.label->get<Text>()->text = "Score 11"; }},
        Change{"text alignment", [](Stage& t) { t.label->get<Text>()->align = 0; }},
        Change{"a new node", [](Stage& t) { t.scene.root().addChild(Node::create("new"))->add<Image>(); }},
        Change{"camera", [](Stage& t) { t.camera->localPosition.x = 0.5f; }},
        Change{"background", [](Stage& t) { t.camera->get<Camera>()->background.b = 1; }}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so "same length
        // text" becomes "same_length_text".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(RedrawTest, TheOverlayDrawsEveryFrame) {
    renderer->setDebugOverlay(true);
    EXPECT_TRUE(renderer->drawIfChanged(scene));
    EXPECT_TRUE(renderer->drawIfChanged(scene)) << "collider outlines are not in the picture's signature";
    renderer->setDebugOverlay(false);
    // The scene is the same as before the overlay, but the last picture still holds the outlines,
    // so one more draw is due.
    EXPECT_TRUE(renderer->drawIfChanged(scene)) << "the outlines must go";
    EXPECT_FALSE(renderer->drawIfChanged(scene));
}

// The view is 11.36 x 6.4 units around the origin.
TEST_F(RedrawTest, WhatMovesOutsideTheFrameCostsNoDrawing) {
    // Its left edge is at 20 - 0.25 = 19.75, far beyond the frame's right edge at 5.68.
    Node* far = addImage(scene.root(), "far", {20, 0}, {0.5f, 0.5f}, kRed);
    EXPECT_FALSE(renderer->drawIfChanged(scene)) << "a node wholly outside adds nothing";
    far->localPosition = {-20, 9, 0};
    EXPECT_FALSE(renderer->drawIfChanged(scene));
    // The left edge is now at 5.8 - 0.25 = 5.55, so about 0.13 units, or 13 pixels, show. The
    // check below reads the last column in the middle row.
    far->localPosition = {5.8f, 0, 0};  // straddles the right edge
    EXPECT_TRUE(renderer->drawIfChanged(scene));
    const RgbImage img = target->readPixels({0, 0, ViewMapping::kWidth, ViewMapping::kHeight});
    EXPECT_TRUE(near(at(img, ViewMapping::kWidth - 1, 320), {255, 0, 0})) << at(img, ViewMapping::kWidth - 1, 320);
}

TEST_F(RedrawTest, ATurnedNodeReachingIntoTheFrameIsDrawn) {
    // Its centre lies outside, but a long bar turned 45 degrees reaches the corner.
    Node* bar = addImage(scene.root(), "bar", {-6.5f, 3.9f}, {4, 0.3f}, kRed);
    // The frame's corner (-5.68, 3.2) lies (0.82, -0.7) from the bar's centre. Along the turned
    // bar that is about 1.07 of its half length 2, and across it about 0.08 of its half thickness
    // 0.15, so the bar covers the corner.
    bar->localEuler.z = -45;
    EXPECT_TRUE(renderer->drawIfChanged(scene));
    const RgbImage img = target->readPixels({0, 0, ViewMapping::kWidth, ViewMapping::kHeight});
    EXPECT_TRUE(near(at(img, 2, 2), {255, 0, 0})) << at(img, 2, 2);
}

}  // namespace
}  // namespace tv::test
