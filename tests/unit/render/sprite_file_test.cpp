/*
 * Tests the way from sprite JSON to pixels in two halves. The first feeds broken and valid text to
 * parseSpriteFile and checks the error's file, JSON path and message, or the fields of the parsed
 * shapes. The second builds shapes in code, rasterizes them and probes single pixels, so a parser
 * fault can't upset the raster tests. The probes sit well inside, well outside or right on an
 * edge, where the expected colour can be worked out by hand.
 */
#include "platform/render/sprite_file.h"

#include <gtest/gtest.h>

#include "platform/render/sprite_raster.h"

namespace tv {
namespace {

// One broken input and the error it must give. The strings are plain pointers, so they must
// outlive the test run, as the literals below do.
struct BadFile {
    const char* name;
    const char* text;
    // A JSON Pointer to the offending value. It is empty when the document as a whole is at fault,
    // and names the enclosing object when a field is missing.
    const char* path;
    const char* message;  // a part of the message
};

// gtest finds this overload by argument lookup and prints the case name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SpriteFileErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SpriteFileErrorTest, NamesThePathAndWhatWasExpected) {
    const BadFile& c = GetParam();
    // A list that already holds a sprite shows that a failed parse leaves the caller's earlier
    // entries alone.
    std::vector<SpriteDef> out{SpriteDef{"kept", 1, 1, {}}};
    const auto err = parseSpriteFile(c.text, "art/sprites.json", out);
    // The later lines dereference err, so the test has to stop here if the parse succeeded.
    ASSERT_TRUE(err);
    EXPECT_EQ(err->file, "art/sprites.json");
    EXPECT_EQ(err->jsonPath, c.path);
    EXPECT_NE(err->message.find(c.message), std::string::npos) << err->message;
    ASSERT_EQ(out.size(), 1u) << "nothing is added from a bad file";
}

// Wraps shape text in a valid 10 by 10 sprite named s by joining adjacent literals, so an error in
// the first shape has a path starting with /sprites/s/shapes/0.
#define SPRITE(body) R"({"sprites": {"s": {"size": [10, 10], "shapes": [)" body "]}}}"

// In the syntax case the second comma is the 13th character of the third line, so both line and
// column count from 1. The slash in the sprite name a/b appears as ~1 in the path, the JSON
// Pointer escape. The case names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFileErrorTest,
    ::testing::Values(
        BadFile{"syntax", "{\n  \"sprites\": {\n    \"s\": [1,, 2]", "", "line 3, column 13"},
        BadFile{"notObject", "[]", "", "expected an object"},
        BadFile{"noSprites", "{}", "", "missing field \"sprites\""},
        BadFile{"strayTopField", R"({"sprites": {}, "extra": 1})", "/extra", "unknown field"},
        BadFile{"spriteNotObject", R"({"sprites": {"a/b": 3}})", "/sprites/a~1b", "expected a sprite object"},
        BadFile{"sizeZero", R"({"sprites": {"s": {"size": [0, 4], "shapes": []}}})", "/sprites/s/size/0",
                "whole number"},
        BadFile{"sizeFraction", R"({"sprites": {"s": {"size": [4, 2.5], "shapes": []}}})", "/sprites/s/size/1",
                "whole number"},
        BadFile{"hugeCanvas", R"({"sprites": {"s": {"size": [4, 9000], "shapes": []}}})", "/sprites/s/size/1",
                "2048"},
        BadFile{"noShapes", R"({"sprites": {"s": {"size": [4, 4]}}})", "/sprites/s", "missing field \"shapes\""},
        BadFile{"unknownShape", SPRITE(R"({"shape": "star", "fill": "#ffffff"})"), "/sprites/s/shapes/0/shape",
                "expected one of rect"},
        BadFile{"missingFill", SPRITE(R"({"shape": "circle", "center": [5, 5], "radius": 2})"),
                "/sprites/s/shapes/0", "missing field \"fill\""},
        BadFile{"badColour", SPRITE(R"({"shape": "circle", "center": [5, 5], "radius": 2, "fill": "#12345z"})"),
                "/sprites/s/shapes/0/fill", "#rrggbb"},
        BadFile{"shortColour", SPRITE(R"({"shape": "circle", "center": [5, 5], "radius": 2, "fill": "red"})"),
                "/sprites/s/shapes/0/fill", "#rrggbb"},
        BadFile{"negativeRadius",
                SPRITE(R"({"shape": "circle", "center": [5, 5], "radius": -1, "fill": "#ffffff"})"),
                "/sprites/s/shapes/0/radius", "above 0"},
        BadFile{"pointNotPair",
                SPRITE(R"({"shape": "polygon", "points": [[0, 0], [1], [2, 2]], "fill": "#ffffff"})"),
                "/sprites/s/shapes/0/points/1", "[x, y]"},
        BadFile{"twoPointPolygon", SPRITE(R"({"shape": "polygon", "points": [[0, 0], [1, 1]], "fill": "#ffffff"})"),
                "/sprites/s/shapes/0/points", "at least 3"},
        BadFile{"lineWithoutWidth", SPRITE(R"({"shape": "line", "points": [[0, 0], [1, 1]], "fill": "#ffffff"})"),
                "/sprites/s/shapes/0", "missing field \"width\""},
        BadFile{"typoField",
                SPRITE(R"({"shape": "rect", "at": [0, 0], "size": [2, 2], "fill": "#ffffff", "outlne": 2})"),
                "/sprites/s/shapes/0/outlne", "unknown field"},
        BadFile{"textNumber", SPRITE(R"({"shape": "ellipse", "center": ["5", 5], "radii": [2, 3], "fill": "#fff000"})"),
                "/sprites/s/shapes/0/center/0", "expected a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteFileErrorLine, ErrorAfterAGoodShapePointsAtTheBadOne) {
    std::vector<SpriteDef> out;
    // Points and width suit a line, which leaves the three-digit colour as the value to be
    // refused.
    const auto err = parseSpriteFile(SPRITE(R"({"shape": "line", "points": [[0, 0], [1, 1]], "width": 1, "fill": "#fff"})"),
                                     "f", out);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->jsonPath, "/sprites/s/shapes/0/fill");
}

TEST(SpriteFile, ReadsEveryShapeKind) {
    std::vector<SpriteDef> out;
    const auto err = parseSpriteFile(R"({"sprites": {"all": {"size": [64, 32], "shapes": [
        {"shape": "rect", "at": [1, 2], "size": [3, 4], "fill": "#ff000080"},
        {"shape": "roundrect", "at": [0, 0], "size": [10, 8], "radius": 3, "fill": "#00ff00", "outline": 2},
        {"shape": "circle", "center": [5, 6], "radius": 4, "fill": "#0000ff", "outline": 1.5, "outlineColor": "#102030"},
        {"shape": "ellipse", "center": [20, 10], "radii": [6, 3], "fill": "#ffffff"},
        {"shape": "polygon", "points": [[0, 0], [10, 0], [5, 8]], "fill": "#ffffff"},
        {"shape": "line", "points": [[0, 0], [10, 10], [20, 0]], "width": 3, "fill": "#ffffff"}]}}})",
                                     "f", out);
    ASSERT_FALSE(err) << err->describe();
    ASSERT_EQ(out.size(), 1u);
    const SpriteDef& s = out[0];
    EXPECT_EQ(s.name, "all");
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 32);
    ASSERT_EQ(s.shapes.size(), 6u);
    EXPECT_EQ(s.shapes[0].kind, ShapeKind::Rect);
    // An eight-digit colour carries alpha in its last two digits: 80 hex is 128, so about 0.502.
    EXPECT_NEAR(s.shapes[0].fill.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(s.shapes[1].radius, 3);
    EXPECT_FLOAT_EQ(s.shapes[1].outline, 2);
    // A circle's single radius is stored as two equal radii, the same field an ellipse uses.
    EXPECT_EQ(s.shapes[2].radii, (Vec2{4, 4}));
    EXPECT_NEAR(s.shapes[2].outlineColor.g, 0x20 / 255.0f, 1e-6);
    EXPECT_EQ(s.shapes[3].radii, (Vec2{6, 3}));
    EXPECT_EQ(s.shapes[4].points.size(), 3u);
    EXPECT_FLOAT_EQ(s.shapes[5].width, 3);
}

// Reads one pixel of an RGBA32 surface.
std::array<int, 4> px(SDL_Surface* s, int x, int y) {
    // Rows lie pitch bytes apart, which can be more than width * 4. There is no bounds check, so x
    // and y must be inside the surface.
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

SpriteShape circle(Vec2 c, float r, Color fill, float outline = 0) {
    SpriteShape s;
    s.kind = ShapeKind::Circle;
    s.center = c;
    s.radii = {r, r};
    s.fill = fill;
    s.outline = outline;
    // Opaque black, so an outline pixel can't be mistaken for any of the fills used below.
    s.outlineColor = {0, 0, 0, 1};
    return s;
}

TEST(SpriteRaster, EdgesAreAntiAliasedAndOutlinesSitOnTheEdge) {
    // An outline of 4 centred on radius 15 spans 13 to 17. The top of the circle is at y = 5, in
    // the middle of that span, and the outer rim falls near y = 3, among the rows scanned below.
    const SpriteDef def{"c", 40, 40, {circle({20, 20}, 15, {1, 0, 0, 1}, 4)}};
    const SurfacePtr s = rasterize(def);
    ASSERT_TRUE(s);
    EXPECT_EQ(px(s.get(), 20, 20), (std::array<int, 4>{255, 0, 0, 255})) << "inside: fill";
    EXPECT_EQ(px(s.get(), 20, 5), (std::array<int, 4>{0, 0, 0, 255})) << "on the edge: outline";
    EXPECT_EQ(px(s.get(), 1, 1)[3], 0) << "outside: clear";
    // Somewhere across the outer edge of the outline the coverage is partial.
    bool partial = false;
    for (int y = 0; y < 5; ++y) {
        const int a = px(s.get(), 20, y)[3];
        partial |= a > 0 && a < 255;
    }
    EXPECT_TRUE(partial);
}

TEST(SpriteRaster, LaterShapesPaintOverEarlierOnesWithTheirAlpha) {
    SpriteShape cover;
    cover.kind = ShapeKind::Rect;
    cover.at = {0, 0};
    cover.size = {10, 10};
    cover.fill = {0, 0, 1, 0.5f};
    // The circle's radius of 20 reaches past the corners of the 10 by 10 canvas, so the
    // half-transparent blue lies on solid red everywhere. Each of the two colours then keeps half
    // of 255, about 128, and alpha stays full.
    const SpriteDef def{"c", 10, 10, {circle({5, 5}, 20, {1, 0, 0, 1}), cover}};
    // The temporary surface lives until the end of this statement, and px returns copies of the
    // bytes.
    const auto p = px(rasterize(def).get(), 5, 5);
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_NEAR(p[2], 128, 1);
    EXPECT_EQ(p[3], 255);
}

TEST(SpriteRaster, ConcavePolygonLeavesItsNotchEmpty) {
    SpriteShape v;
    v.kind = ShapeKind::Polygon;
    v.points = {{0, 0}, {10, 10}, {20, 0}, {20, 20}, {0, 20}};  // a notch cut into the top
    v.fill = {1, 1, 1, 1};
    const SurfacePtr s = rasterize({"v", 20, 20, {v}});
    // At height y the notch is open from x = y to x = 20 - y, so at 3 it runs from 3 to 17 and
    // holds x = 10. The other two probes lie left of the notch and below its tip at y = 10.
    EXPECT_EQ(px(s.get(), 10, 3)[3], 0);
    EXPECT_EQ(px(s.get(), 3, 10)[3], 255);
    EXPECT_EQ(px(s.get(), 10, 16)[3], 255);
}

TEST(SpriteRaster, ClearPixelsBorrowTheirNeighboursColour) {
    const SpriteDef def{"c", 20, 20, {circle({10, 10}, 5, {0, 1, 0, 1})}};
    // The centre of this pixel is about 5.5 from the circle's centre, past the radius of 5 by
    // enough to get no coverage. Filtering mixes the colour of clear pixels into their neighbours,
    // so it has to be green rather than black.
    const auto edge = px(rasterize(def).get(), 10, 4);  // just outside the edge
    EXPECT_EQ(edge[3], 0);
    EXPECT_GT(edge[1], 200) << "no dark fringe when scaled with filtering";
}

}  // namespace
}  // namespace tv
