/*
 * Draws small scenes through the scene renderer and checks the pixels, from the clear colour and
 * transforms to opacity, sprites, animators and text. Positions follow from the default view, 100
 * pixels per unit with the origin at (568, 320), and are sampled just inside or outside an
 * expected edge. Text is judged by the extent or centre of its bright pixels, since exact glyph
 * shapes depend on the font. Some tests also compare the renderer's own answers, drawnPieces(),
 * textLines() and view(), with what a frame should show.
 */
#include <set>

#include "platform/log/log.h"
#include "render_test_support.h"

namespace tv::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Four solid quadrants, so any turn or mirror of it shows where each one went.
constexpr const char* kQuadrants = R"({"sprites": {"quad": {"size": [40, 40], "shapes": [
    {"shape": "rect", "at": [0, 0], "size": [20, 20], "fill": "#ff0000"},
    {"shape": "rect", "at": [20, 0], "size": [20, 20], "fill": "#00ff00"},
    {"shape": "rect", "at": [0, 20], "size": [20, 20], "fill": "#0000ff"},
    {"shape": "rect", "at": [20, 20], "size": [20, 20], "fill": "#ffffff"}]},
  "green": {"size": [8, 8], "shapes": [{"shape": "rect", "at": [0, 0], "size": [8, 8], "fill": "#00ff00"}]}}})";

using SceneRendererTest = RenderFixture;

TEST_F(SceneRendererTest, ClearsToTheCameraBackground) {
    // The expected bytes are the channels times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives
    // 153.
    camera->get<Camera>()->background = Color{0.2f, 0.4f, 0.6f, 1};
    const RgbImage img = frame();
    for (auto [x, y] : {std::pair{0, 0}, {1135, 639}, {568, 320}})
        EXPECT_TRUE(near(at(img, x, y), {51, 102, 153}, 1)) << x << "," << y << " " << at(img, x, y);
}

TEST_F(SceneRendererTest, ImageCoversItsWorldRectangle) {
    addImage(scene.root(), "box", {1, 1}, {0.5f, 0.5f}, kRed);
    const RgbImage img = frame();
    // World (1, 1) is 100 px right of and above the centre; the box spans 50 px.
    EXPECT_TRUE(near(at(img, 668, 220), {255, 0, 0}));
    // The box spans x 643 to 693 and y 195 to 245. This point and the next lie just inside its
    // top-left and bottom-right corners.
    EXPECT_TRUE(near(at(img, 645, 197), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, 690, 243), {255, 0, 0}));
    // Three pixels left of the box; the point below is five pixels under it. Both must still show
    // the background.
    EXPECT_TRUE(near(at(img, 640, 220), {0, 0, 0}));
    EXPECT_TRUE(near(at(img, 668, 250), {0, 0, 0}));
}

TEST_F(SceneRendererTest, ParentTransformsCarryToChildren) {
    Node* parent = add(scene.root(), "parent", {-2, 0});
    parent->localScale = {2, 2, 1};
    parent->localEuler = {0, 0, 90};
    addImage(*parent, "child", {1, 0}, {0.2f, 0.2f}, kGreen);
    const RgbImage img = frame();
    // (1, 0) under scale 2 and a quarter turn lands 2 units above the parent.
    EXPECT_TRUE(near(pixelAtWorld(img, {-2, 2}), {0, 255, 0}));
    // The child is 0.2 x 2 = 0.4 units wide in the world, so it ends 0.2 from its centre and 0.25
    // misses it. A child that ignored the parent's scale would fail the check above, not this one.
    EXPECT_TRUE(near(pixelAtWorld(img, {-2 + 0.25f, 2}), {0, 0, 0}));
}

TEST_F(SceneRendererTest, LaterSiblingsAndChildrenDrawOnTop) {
    // "under" covers x from -0.5 to 0.5 and "over" from 0 to 1, so they overlap at 0.25, while
    // -0.25 shows "under" alone.
    Node* under = addImage(scene.root(), "under", {0, 0}, {1, 1}, kRed);
    addImage(scene.root(), "over", {0.5f, 0}, {1, 1}, kBlue);
    // Added after "over" but as a child of "under", so tree order and not creation order decides
    // when it draws.
    addImage(*under, "child", {-0.4f, 0}, {0.1f, 0.1f}, kGreen);
    RgbImage img = frame();
    EXPECT_TRUE(near(pixelAtWorld(img, {-0.25f, 0}), {255, 0, 0}));
    EXPECT_TRUE(near(pixelAtWorld(img, {0.25f, 0}), {0, 0, 255}));
    EXPECT_TRUE(near(pixelAtWorld(img, {-0.4f, 0}), {0, 255, 0}));

    // Moves the node behind its sibling in the list, so the shared strip at 0.25 turns from blue
    // to red.
    under->setAsLastSibling();
    img = frame();
    EXPECT_TRUE(near(pixelAtWorld(img, {0.25f, 0}), {255, 0, 0}));
}

// What a node and its children draw: their place in the frame's order and their
// boxes on the screen, and nothing for what does not show.
TEST_F(SceneRendererTest, DrawnPiecesGiveOrderAndScreenBoxesOfASubtree) {
    Node* under = addImage(scene.root(), "under", {0, 0}, {1, 1}, kRed);
    addImage(*under, "child", {1, 1}, {0.5f, 0.5f}, kGreen);
    Node* over = addImage(scene.root(), "over", {0.5f, 0}, {1, 1}, kBlue);
    // Opacity 0 and, below, a place far outside the view are the two reasons a piece is left out
    // here.
    Node* clear = addImage(scene.root(), "clear", {0, 0}, {1, 1}, {1, 1, 1, 0});
    Node* away = addImage(scene.root(), "away", {40, 0}, {1, 1}, kRed);

    // Two pieces are expected: the node's own, then its child's, because a parent draws before its
    // children.
    const auto pieces = renderer->drawnPieces(scene, *under);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_LT(pieces[0].order, pieces[1].order);
    // World (1, 1) lies 100 px right of and above the centre (568, 320).
    EXPECT_NEAR(pieces[1].box.x0, 643, 0.01);
    EXPECT_NEAR(pieces[1].box.x1, 693, 0.01);
    EXPECT_NEAR(pieces[1].box.y0, 195, 0.01);
    EXPECT_NEAR(pieces[1].box.y1, 245, 0.01);
    const auto top = renderer->drawnPieces(scene, *over);
    ASSERT_EQ(top.size(), 1u);
    // Compared with the last piece of "under", so the whole subtree, child included, must come
    // before the next sibling.
    EXPECT_GT(top[0].order, pieces.back().order);
    EXPECT_TRUE(renderer->drawnPieces(scene, *clear).empty());
    EXPECT_TRUE(renderer->drawnPieces(scene, *away).empty());

    under->setAsLastSibling();
    // Asks again for both nodes, since the pieces fetched earlier hold the order from before the
    // move.
    EXPECT_LT(renderer->drawnPieces(scene, *over)[0].order, renderer->drawnPieces(scene, *under)[0].order);
}

TEST_F(SceneRendererTest, InactiveNodesAndDisabledImagesAreNotDrawn) {
    // Three ways to be hidden: the node itself is inactive, its parent is inactive though the
    // child is not, or just the Image component is disabled.
    Node* hidden = addImage(scene.root(), "hidden", {-2, 0}, {0.5f, 0.5f}, kRed);
    hidden->setActive(false);
    Node* parent = add(scene.root(), "parent", {0, 0});
    parent->setActive(false);
    addImage(*parent, "child", {0, 0}, {0.5f, 0.5f}, kRed);
    addImage(scene.root(), "disabled", {2, 0}, {0.5f, 0.5f}, kRed)->get<Image>()->enabled = false;
    const RgbImage img = frame();
    for (Vec2 p : {Vec2{-2, 0}, Vec2{0, 0}, Vec2{2, 0}}) EXPECT_TRUE(near(pixelAtWorld(img, p), {0, 0, 0})) << p.x;
}

TEST_F(SceneRendererTest, OpacityBlendsOverWhatIsBelow) {
    camera->get<Camera>()->background = kRed;
    // Half blue over red should give about (127, 0, 128): each colour contributes half of 255.
    addImage(scene.root(), "plain", {-1, 0}, {0.5f, 0.5f}, {0, 0, 1, 0.5f});
    loadSprites(kQuadrants);
    Node* turned = addImage(scene.root(), "turned", {1, 0}, {0.5f, 0.5f}, {1, 1, 1, 0.5f}, "green");
    // The turn is about the node's own centre, so the sampled middle stays covered. This checks
    // blending for a turned sprite as well as for the upright plain box.
    turned->localEuler = {0, 0, 30};
    // With opacity 0 the red background must come through unchanged.
    addImage(scene.root(), "gone", {0, 1}, {0.5f, 0.5f}, {0, 0, 1, 0});
    const RgbImage img = frame();
    EXPECT_TRUE(near(pixelAtWorld(img, {-1, 0}), {127, 0, 128}, 3)) << pixelAtWorld(img, {-1, 0});
    EXPECT_TRUE(near(pixelAtWorld(img, {1, 0}), {127, 128, 0}, 3)) << pixelAtWorld(img, {1, 0});
    EXPECT_TRUE(near(pixelAtWorld(img, {0, 1}), {255, 0, 0}));
}

TEST_F(SceneRendererTest, TintMultipliesTheSprite) {
    loadSprites(kQuadrants);
    // The tint halves green alone, so white becomes (255, 128, 255).
    addImage(scene.root(), "upright", {-1, 0}, {1, 1}, {1, 0.5f, 1, 1}, "quad");
    Node* turned = addImage(scene.root(), "turned", {1, 0}, {1, 1}, {1, 0.5f, 1, 1}, "quad");
    // White is the bottom-right quadrant, seen upright at (-1 + 0.25, -0.25). Half a turn moves it
    // to the top-left, at (1 - 0.25, 0.25).
    turned->localEuler = {0, 0, 180};
    const RgbImage img = frame();
    // The white quadrant shows the tint itself, wherever the quad is turned.
    EXPECT_TRUE(near(pixelAtWorld(img, {-0.75f, -0.25f}), {255, 128, 255}, 3));
    EXPECT_TRUE(near(pixelAtWorld(img, {0.75f, 0.25f}), {255, 128, 255}, 3));
}

struct Pose {
    const char* name;
    float degrees;
    // A negative component mirrors the sprite along that axis.
    Vec2 scale;
    // colours seen at the quad's top-left, top-right, bottom-left, bottom-right
    Rgb tl, tr, bl, br;
};

class SpriteTransformTest : public RenderFixture, public ::testing::WithParamInterface<Pose> {};

TEST_P(SpriteTransformTest, QuadrantsFollowRotationAndMirroring) {
    const Pose& pose = GetParam();
    loadSprites(kQuadrants);
    Node* n = addImage(scene.root(), "quad", {0, 0}, {1, 1}, kWhite, "quad");
    n->localEuler = {0, 0, pose.degrees};
    n->localScale = {pose.scale.x, pose.scale.y, 1};
    const RgbImage img = frame();
    // The quad is one unit wide, so a quarter unit from its centre is the middle of a quadrant,
    // well away from blended edges.
    const float q = 0.25f;
    EXPECT_TRUE(near(pixelAtWorld(img, {-q, q}), pose.tl, 6)) << "top-left " << pixelAtWorld(img, {-q, q});
    EXPECT_TRUE(near(pixelAtWorld(img, {q, q}), pose.tr, 6)) << "top-right " << pixelAtWorld(img, {q, q});
    EXPECT_TRUE(near(pixelAtWorld(img, {-q, -q}), pose.bl, 6)) << "bottom-left " << pixelAtWorld(img, {-q, -q});
    EXPECT_TRUE(near(pixelAtWorld(img, {q, -q}), pose.br, 6)) << "bottom-right " << pixelAtWorld(img, {q, -q});
}

// One letter per colour lets a table row be read as the picture: top-left, top-right, bottom-left,
// bottom-right. Positive angles turn counter-clockwise, so after a quarter turn the green
// top-right quadrant is at the top-left. Mirroring both axes must look the same as half a turn.
constexpr Rgb R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, W{255, 255, 255};
INSTANTIATE_TEST_SUITE_P(Poses, SpriteTransformTest,
                         ::testing::Values(Pose{"upright", 0, {1, 1}, R, G, B, W},
                                           Pose{"quarterTurn", 90, {1, 1}, G, W, R, B},
                                           Pose{"halfTurn", 180, {1, 1}, W, B, G, R},
                                           Pose{"mirrorX", 0, {-1, 1}, G, R, W, B},
                                           Pose{"mirrorY", 0, {1, -1}, B, W, R, G},
                                           Pose{"mirrorBoth", 0, {-1, -1}, W, B, G, R}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, CameraPositionAndHeightSetTheView) {
    // The view follows the camera's x and y; its z must not change the size or place of what is
    // drawn.
    camera->localPosition = {2, 1, -10};
    camera->get<Camera>()->halfHeight = 1.6f;
    addImage(scene.root(), "box", {2, 1}, {0.5f, 0.5f}, kRed);
    const RgbImage img = frame();
    // Twice the zoom: the half-unit box is 100 px wide, centred on the screen.
    EXPECT_TRUE(near(at(img, 568, 320), {255, 0, 0}));
    // The view is 2 x 1.6 = 3.2 units high, so a unit takes 640 / 3.2 = 200 pixels. The box runs
    // from 518 to 618 across and from 270 to 370 down, which puts 520 and 616 just inside and 623
    // outside.
    EXPECT_TRUE(near(at(img, 520, 320), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, 616, 272), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, 568 + 55, 320), {0, 0, 0}));
    const ViewMapping v = renderer->view(scene);
    EXPECT_EQ(v.camera, (Vec2{2, 1}));
    EXPECT_FLOAT_EQ(v.halfHeight, 1.6f);
}

TEST_F(SceneRendererTest, FirstActiveCameraWins) {
    // The inactive camera comes first in the tree and must be passed over; of the two left, the
    // earlier one supplies the blue background.
    camera->setActive(false);
    Node* second = add(scene.root(), "second", {0, 0});
    second->add<Camera>()->background = kBlue;
    Node* third = add(scene.root(), "third", {0, 0});
    third->add<Camera>()->background = kGreen;
    EXPECT_TRUE(near(at(frame(), 5, 5), {0, 0, 255}));
}

TEST_F(SceneRendererTest, AnimatorPoseReplacesTheSprite) {
    loadSprites(kQuadrants);
    Node* n = addImage(scene.root(), "figure", {0, 0}, {0.5f, 0.5f}, kWhite, "quad");
    auto* animator = n->add<Animator>();
    animator->poses = {{"walk", "green"}};
    // The point lies in the red top-left quadrant of "quad". The animator has a pose for "walk"
    // alone, so in its starting state the Image's own sprite shows.
    EXPECT_TRUE(near(pixelAtWorld(frame(), {-0.1f, 0.1f}), {255, 0, 0})) << "no pose for init";
    animator->play("walk");
    EXPECT_TRUE(near(pixelAtWorld(frame(), {-0.1f, 0.1f}), {0, 255, 0}));
    // Disabling the animator brings back the Image's sprite although "walk" was the last state
    // played.
    animator->enabled = false;
    EXPECT_TRUE(near(pixelAtWorld(frame(), {-0.1f, 0.1f}), {255, 0, 0}));
}

TEST_F(SceneRendererTest, MissingSpriteDrawsAPlainQuadAndWarnsOncePerName) {
    addImage(scene.root(), "a", {-1, 0}, {0.5f, 0.5f}, kBlue, "nowhere");
    addImage(scene.root(), "b", {1, 0}, {0.5f, 0.5f}, kRed, "nowhere");
    addImage(scene.root(), "c", {0, 1}, {0.5f, 0.5f}, kRed, "elsewhere");
    // Marks the place in the log before the first frame, so that older lines are not counted.
    const auto from = logger().nextSeq();
    const RgbImage img = frame();
    // A second frame would repeat the warnings if they were issued per frame.
    frame();
    EXPECT_TRUE(near(pixelAtWorld(img, {-1, 0}), {0, 0, 255}));
    // A multiset keeps repeated lines apart. Two nodes share "nowhere" and two frames are drawn,
    // yet one warning for each of the two names is expected.
    std::multiset<std::string> warnings;
    for (const auto& line : logger().since(from))
        if (line.level == LogLevel::Warning) warnings.insert(line.text);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings.count("no sprite named \"nowhere\"; drawing a plain quad"), 1u);
}

// The horizontal centre of the bright pixels in a band of rows.
float litCentre(const RgbImage& img, int y0, int y1) {
    // Looks at red alone, which suits light text on a dark background. Row y1 itself is not
    // included.
    double sum = 0, count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            if (at(img, x, y).r > 128) sum += x, ++count;
    // -1 is no real column, so a band without text fails the position checks instead of dividing
    // by zero.
    return count ? static_cast<float>(sum / count) : -1;
}

struct LitBox {
    // Starts inside out, with minimums beyond any frame column or row and maximums below zero, so
    // the first bright pixel sets all four edges. The edges are inclusive. With nothing lit, x1 -
    // x0 is hugely negative, which would satisfy an upper limit on width, so tests need a lower
    // limit somewhere too.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

LitBox litBox(const RgbImage& img) {
    LitBox b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (at(img, x, y).r > 128) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
}

TEST_F(SceneRendererTest, TextAlignsInsideItsBox) {
    // Canvas-style nodes: scale 0.01, so sizes are design pixels.
    Node* canvas = add(scene.root(), "canvas", {0, 0});
    canvas->localScale = {0.01f, 0.01f, 1};
    // A text at y 190 is 1.9 units, or 190 pixels, above the centre, on row 130. Its 60-pixel box
    // therefore fills rows 100 to 160; the others follow at 320 and 510.
    const int rows[3][2] = {{100, 160}, {290, 350}, {480, 540}};
    const float ys[3] = {190, 0, -190};
    for (int i = 0; i < 3; ++i) {
        Node* n = add(*canvas, "t" + std::to_string(i), {0, ys[i]});
        auto* t = n->add<Text>();
        t->text = "Hi";
        t->fontSize = 40;
        t->size = {800, 60};
        // 0 is left, 1 is centre and 2 is right, matching the row of the same index.
        t->align = i;
    }
    const RgbImage img = frame();
    const float left = litCentre(img, rows[0][0], rows[0][1]);
    const float centre = litCentre(img, rows[1][0], rows[1][1]);
    const float right = litCentre(img, rows[2][0], rows[2][1]);
    // The 800-pixel box runs from 168 to 968. The centre of a short word lies about half its width
    // inside the edge, hence the 20 and the wide tolerance.
    EXPECT_NEAR(left, 568 - 400 + 20, 20);
    EXPECT_NEAR(centre, 568, 5);
    EXPECT_NEAR(right, 568 + 400 - 20, 20);
}

TEST_F(SceneRendererTest, FontSizeFollowsTheWorldScale) {
    Node* canvas = add(scene.root(), "canvas", {0, 0});
    canvas->localScale = {0.01f, 0.01f, 1};
    auto* t = add(*canvas, "label", {0, 0})->add<Text>();
    t->text = "Hello";
    t->fontSize = 48;
    const LitBox small = litBox(frame());

    canvas->localScale = {0.02f, 0.02f, 1};
    const LitBox large = litBox(frame());
    const int smallW = small.x1 - small.x0, largeW = large.x1 - large.x0;
    // Rules out missing or tiny text, for which the doubling check below would say little.
    EXPECT_GT(smallW, 60);
    // Glyph sizes and spacing are rounded to pixels, so the doubled width is not exact.
    EXPECT_NEAR(largeW, 2 * smallW, 6);
    EXPECT_NEAR((small.x0 + small.x1) / 2.0, 568, 3) << "a one-line centred text sits on its node";
}

TEST_F(SceneRendererTest, LongTextWrapsAtTheBoxWidth) {
    Node* canvas = add(scene.root(), "canvas", {0, 0});
    canvas->localScale = {0.01f, 0.01f, 1};
    auto* t = add(*canvas, "label", {0, 0})->add<Text>();
    t->text = "一二三四五六七八九十一二三四五六七八九十";
    t->fontSize = 30;
    // Width 200 sets the wrap. Height 0 must not cut the text, since the last check expects it to
    // be taller than two lines.
    t->size = {200, 0};
    const LitBox box = litBox(frame());
    EXPECT_LE(box.x1 - box.x0, 200);
    EXPECT_GE(box.x0, 568 - 100);
    EXPECT_GT(box.y1 - box.y0, 2 * 30) << "several lines";
}

TEST_F(SceneRendererTest, TextLinesCountsTheLinesAsDrawn) {
    struct Case {
        const char* text;
        float boxWidth;
        int lines;
    };
    Node* canvas = add(scene.root(), "canvas", {0, 0});
    canvas->localScale = {0.01f, 0.01f, 1};
    Node* label = add(*canvas, "label", {0, 0});
    auto* t = label->add<Text>();
    t->fontSize = 30;
    // Width 0 means no wrapping, so the long English sentence stays on one line and line breaks
    // alone split "a\nb\nc". The Chinese glyphs are about 30 pixels wide, so 200 holds 6, and 20
    // glyphs take 6 + 6 + 6 + 2, which is 4 lines.
    for (const Case& c : {Case{"Hello", 0, 1}, Case{"Hello", 200, 1}, Case{"a\nb\nc", 0, 3},
                          Case{"一二三四五六七八九十一二三四五六七八九十", 200, 4},
                          Case{"the quick brown fox jumps over the lazy dog", 0, 1}}) {
        t->text = c.text;
        t->size = {c.boxWidth, 0};
        EXPECT_EQ(renderer->textLines(scene, *label), c.lines) << c.text << " in " << c.boxWidth;
    }
    t->text = "一二三四五六七八九十一二三四五六七八九十";
    t->size = {200, 0};
    // Now 400 pixels hold glyphs of about 60, again 6 to a line. Scaling the font but not the box
    // would give more lines.
    canvas->localScale = {0.02f, 0.02f, 1};
    EXPECT_EQ(renderer->textLines(scene, *label), 4) << "the box grows with the font";
    EXPECT_EQ(renderer->textLines(scene, *canvas), 0) << "no text";
}

TEST_F(SceneRendererTest, TextTakesItsColourAndOpacity) {
    camera->get<Camera>()->background = kBlue;
    auto* t = add(scene.root(), "label", {0, 0})->add<Text>();
    // Solid blocks, and an odd number of them, put the middle of a filled glyph under the sampled
    // centre pixel instead of a gap.
    t->text = "█████";
    // The label hangs straight from the root at scale 1, so the size is in world units: 0.6 is 60
    // pixels.
    t->fontSize = 0.6f;
    t->color = {0, 1, 0, 1};
    RgbImage img = frame();
    EXPECT_TRUE(near(at(img, 568, 320), {0, 255, 0}, 8)) << at(img, 568, 320);
    t->color = {1, 1, 1, 0};
    img = frame();
    EXPECT_TRUE(near(at(img, 568, 320), {0, 0, 255}));
}

}  // namespace
}  // namespace tv::test
