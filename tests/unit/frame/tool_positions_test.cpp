/*
 * Checks the position, rounding and gravity helpers of Tool with tables of cases. The source node
 * hangs under the canvas, whose scale of 0.01 makes world and local coordinates differ by a factor
 * of 100, so a helper that wrote local values would be far off. Source and target differ on all
 * three axes, so a coordinate copied by mistake shows up.
 */
#include "support/game_content/tool/tool_engine.h"

using namespace tv;

namespace {

class ToolPositions : public tooltest::ToolEngine {
protected:
    void SetUp() override {
        // Must run first: cav and level look nodes up in the scene that the base fixture sets up.
        ToolEngine::SetUp();
        source = cav("hit");  // under the canvas, which scales by 0.01
        source->setPosition({1, 2, 3});
        target = level("p9");
        target->setPosition({-4, 5, 6});
    }
    Node* source = nullptr;
    Node* target = nullptr;
};

// Compares world positions. The tolerance absorbs the float rounding of going through the canvas
// scale.
void expectAt(Node* n, Vec3 want) {
    const Vec3 p = n->position();
    EXPECT_NEAR(p.x, want.x, 1e-5);
    EXPECT_NEAR(p.y, want.y, 1e-5);
    EXPECT_NEAR(p.z, want.z, 1e-5);
}

}  // namespace

TEST_F(ToolPositions, SamePointCopiesTheNamedWorldCoordinates) {
    // The code a copies x and y but leaves z. The codes z and X change nothing, so case matters
    // and depth is never copied.
    const std::vector<std::pair<char, Vec3>> cases{
        {'x', {-4, 2, 3}}, {'y', {1, 5, 3}}, {'a', {-4, 5, 3}}, {'z', {1, 2, 3}}, {'X', {1, 2, 3}}};
    for (const auto& [code, want] : cases) {
        SCOPED_TRACE(std::string(1, code));
        source->setPosition({1, 2, 3});
        Tool::samePt_xy(source, target, code);
        expectAt(source, want);
    }
}

TEST_F(ToolPositions, SettersChangeWorldCoordinatesOnly) {
    Tool::setX(source, 7);
    expectAt(source, {7, 2, 3});
    // World 7 divided by the scale 0.01 is local 700.
    EXPECT_NEAR(source->localPosition.x, 700, 1e-3);
    Tool::setY(source, -1);
    expectAt(source, {7, -1, 3});
    Tool::setXY(source, {0.5f, 0.25f});
    expectAt(source, {0.5f, 0.25f, 3});
}

TEST_F(ToolPositions, NearIsInclusiveOnBothAxes) {
    struct Case {
        Vec2 pt;
        bool near;
    };
    // Around (1, 1) the box spans x 0.5 to 1.5 and y 0.75 to 1.25. The edge values used are exact
    // in binary, so the inclusive comparison does not hang on rounding.
    const std::vector<Case> cases{
        {{1, 1}, true}, {{1.5f, 1}, true}, {{0.5f, 1.25f}, true}, {{1.5f, 1.25f}, true},
        {{1.51f, 1}, false}, {{1, 0.74f}, false}, {{0.49f, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tool::nearPt(c.pt, 1, 1, 0.5f, 0.25f), c.near) << c.pt.x << "," << c.pt.y;
}

TEST_F(ToolPositions, GetFloatRoundsToTheGivenDecimals) {
    struct Case {
        float nob;
        int digit;
        float want;
    };
    // The float 2.675f lies slightly below 2.675 and therefore rounds down to 2.67. Twelve
    // decimals return the value unchanged, and a negative count is accepted.
    const std::vector<Case> cases{
        {3.14159f, 2, 3.14f}, {3.14659f, 2, 3.15f}, {-0.456f, 1, -0.5f}, {7.9996f, 3, 8.0f},
        {0.1f + 0.2f, 1, 0.3f}, {12.6f, 0, 13.0f}, {-12.4f, 0, -12.0f}, {2.675f, 2, 2.67f},
        {123456.7f, 12, 123456.7f}, {0.4f, -3, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(Tool::getFloat(c.nob, c.digit), c.want) << c.nob << " to " << c.digit;
}

TEST_F(ToolPositions, GravityKeepsItsSizeAndTakesTheSign) {
    auto* body = source->add<Rigidbody>();
    // The result is the absolute value times the sign, not a plain product: -3 with -1 stays -3,
    // where multiplying would give 3.
    const std::vector<std::tuple<float, int, float>> cases{{2, 1, 2}, {2, -1, -2}, {-3, 1, 3}, {-3, -1, -3}};
    for (const auto& [before, sign, after] : cases) {
        body->gravityScale = before;
        Tool::setG(source, sign);
        EXPECT_EQ(body->gravityScale, after) << before << " by " << sign;
    }
    Tool::setG(target, 1);  // no body: nothing happens
}
