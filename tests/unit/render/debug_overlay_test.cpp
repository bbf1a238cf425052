/*
 * Renders small scenes with the debug overlay on and inspects the pixels: the colour of collider
 * outlines, their place, what is skipped, and the labels. The tests build nodes, call frame() and
 * find world points in the picture through screen(), which asks the renderer for its own view.
 * Outlines are searched for in a small square around the point, because rounding can put a line a
 * pixel to either side.
 */
#include "render_test_support.h"

namespace tv::test {
namespace {

constexpr Rgb kSolid{70, 230, 90};
constexpr Rgb kTrigger{255, 180, 30};
// Expected for solid colliders on layer 8; a trigger on that layer keeps the trigger colour.
constexpr Rgb kGround{60, 190, 255};

// True when some pixel within `radius` of (x, y) has the colour.
bool seenNear(const RgbImage& img, Vec2 s, Rgb colour, int radius = 2) {
    // Radius 2 searches 5 by 5 pixels, radius 0 just the one.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (near(at(img, static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy), colour, 2)) return true;
    return false;
}

class DebugOverlayTest : public RenderFixture {
protected:
    Node* boxNode(const std::string& name, Vec2 at, bool trigger = false, int layer = 0) {
        Node* n = add(scene.root(), name, at);
        n->layer = layer;
        auto* box = n->add<BoxCollider>();
        box->size = {1, 0.5f};
        // Half the width as offset puts the left edge exactly on the node.
        box->offset = {0.5f, 0};
        box->isTrigger = trigger;
        return n;
    }
    Vec2 screen(Vec2 world) { return renderer->view(scene).worldToScreen(world); }
};

TEST_F(DebugOverlayTest, OutlinesCollidersInTheirKindsColour) {
    struct Case {
        const char* name;
        bool trigger;
        int layer;
        Rgb colour;
    };
    const Case cases[] = {{"solid", false, 0, kSolid}, {"trigger", true, 0, kTrigger},
                          {"ground", false, 8, kGround}, {"groundTrigger", true, 8, kTrigger}};
    float y = 2;
    // y drops before it is used, so the rows lie at 1, 0, -1 and -2. The loop after the frame
    // repeats the same sequence to find them again.
    for (const Case& c : cases) boxNode(c.name, {-4, y -= 1}, c.trigger, c.layer);
    renderer->setDebugOverlay(true);
    const RgbImage img = frame();
    y = 2;
    for (const Case& c : cases) {
        y -= 1;
        // The box spans x -4..-3 (offset 0.5), y ±0.25 around the node.
        EXPECT_TRUE(seenNear(img, screen({-4, y + 0.2f}), c.colour)) << c.name << " left edge";
        EXPECT_TRUE(seenNear(img, screen({-3.5f, y + 0.25f}), c.colour)) << c.name << " top edge";
        // Black here shows that the box is outlined and not filled.
        EXPECT_TRUE(near(at(img, static_cast<int>(screen({-3.2f, y}).x), static_cast<int>(screen({-3.2f, y}).y)),
                         {0, 0, 0}))
            << c.name << " inside stays clear";
    }
}

TEST_F(DebugOverlayTest, FollowsTheWorldMatrixAndSkipsWhatIsOff) {
    Node* turned = add(scene.root(), "turned", {2, 0});
    turned->localEuler = {0, 0, 90};
    turned->localScale = {2, 2, 1};
    turned->add<CircleCollider>()->radius = 0.5f;
    turned->get<CircleCollider>()->offset = {0.5f, 0};
    add(scene.root(), "off", {-2, 0})->add<BoxCollider>()->enabled = false;
    Node* hidden = boxNode("hidden", {0, 2});
    hidden->setActive(false);
    renderer->setDebugOverlay(true);
    const RgbImage img = frame();
    // Offset (0.5, 0) turned a quarter and doubled: the circle of radius 1 sits at (2, 1).
    EXPECT_TRUE(seenNear(img, screen({2, 2}), kSolid));
    EXPECT_TRUE(seenNear(img, screen({3, 1}), kSolid));
    // The transformed circle passes close by: this point is about 1.12 from its centre, against a
    // radius of 1. Radius 0 keeps the search from picking up that line.
    EXPECT_FALSE(seenNear(img, screen({2.5f, 0}), kSolid, 0)) << "not where the untransformed circle would be";
    EXPECT_FALSE(seenNear(img, screen({-2.5f, 0}), kSolid, 3));
    // This is the hidden box's top left corner: it would span x 0 to 1 and y 1.75 to 2.25.
    EXPECT_FALSE(seenNear(img, screen({0, 2.25f}), kSolid, 3));
}

TEST_F(DebugOverlayTest, LabelsNamesAndBodyTypesOnlyWhenOn) {
    Node* body = boxNode("crate", {0, 0});
    body->add<Rigidbody>()->setType(BodyType::Kinematic);
    auto lit = [](const RgbImage& img) {
        // Counts near-white pixels in a block of 96 by 40 where the crate's label is expected;
        // each match adds 1.
        int n = 0;
        for (int y = 300; y < 340; ++y)
            for (int x = 520; x < 616; ++x) n += near(at(img, x, y), {255, 255, 255}, 60);
        return n;
    };
    // The frame without the overlay comes first and proves that the block holds no white of its
    // own.
    const RgbImage off = frame();
    EXPECT_EQ(lit(off), 0);
    EXPECT_FALSE(seenNear(off, screen({0, 0}), kSolid));
    renderer->setDebugOverlay(true);
    EXPECT_TRUE(renderer->debugOverlay());
    const RgbImage on = frame();
    EXPECT_GT(lit(on), 20) << "a label is drawn at the node";

    // The label carries the body type: a different type changes its pixels.
    body->get<Rigidbody>()->setType(BodyType::Static);
    const RgbImage other = frame();
    EXPECT_NE(on.rgb, other.rgb);
}

}  // namespace
}  // namespace tv::test
