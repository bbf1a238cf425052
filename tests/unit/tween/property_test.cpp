/*
 * Checks what each kind of tween writes to its node: world and local moves, scale, rotation, fade,
 * colour, jumps and shakes. Most tests use a linear ease and stop at a fraction of the duration,
 * so the expected value can be worked out by hand, then go on to the end, where the goal must be
 * met. The shake tests depend on the fixture's random generator and compare distances, or runs
 * with equal seeds, instead of fixed points.
 */
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "tween_fixture.h"

namespace tv {
namespace {

using Properties = TweenTest;

TEST_F(Properties, WorldMovesGoThroughTheParentAndLocalMovesDoNot) {
    Node* parent = scene.root().addChild(Node::create("parent"));
    parent->localPosition = {10, 0};
    parent->localScale = {2, 2, 1};
    Node* child = parent->addChild(Node::create("child"));
    engine.move(child, {12, 4, 0}, 1);
    engine.update(1);
    // The parent sits at x 10 with scale 2, so world 12 is local (12 - 10) / 2 = 1, and world y 4
    // is local 2.
    EXPECT_NEAR(child->localPosition.x, 1, 1e-6f);
    EXPECT_NEAR(child->localPosition.y, 2, 1e-6f);

    engine.localMove(child, {3, 3, 0}, 1);
    engine.update(1);
    EXPECT_EQ(child->localPosition, (Vec3{3, 3, 0}));
    // The same parent the other way round: 10 + 2 * 3 = 16 and 2 * 3 = 6.
    EXPECT_EQ(child->position(), (Vec3{16, 6, 0}));
}

TEST_F(Properties, SingleAxisMovesLeaveTheOtherAxesToOtherTweens) {
    node->localPosition = {0, 0, 5};
    engine.moveX(node, 4, 1)->setEase(Ease::Linear);
    engine.localMoveY(node, -2, 2)->setEase(Ease::Linear);
    engine.update(1);
    // Both tweens write to the same position, so each must change its own axis alone: y is halfway
    // through its two seconds and z keeps its 5.
    EXPECT_EQ(node->localPosition, (Vec3{4, -1, 5}));
    engine.update(1);
    EXPECT_EQ(node->localPosition, (Vec3{4, -2, 5}));
}

TEST_F(Properties, OfTwoTweensOnOnePropertyTheOneStartedLastWins) {
    engine.localMoveX(node, 10, 1)->setEase(Ease::Linear);
    engine.localMoveX(node, -10, 2)->setEase(Ease::Linear);
    engine.update(0.5f);
    // The second took its start (5) after the first had written, then wrote over it.
    EXPECT_EQ(node->localPosition.x, 1.25f);
    engine.update(0.5f);
    // The first tween has just written its end value 10, and the second replaces it: halfway from
    // 5 to -10 is -2.5.
    EXPECT_EQ(node->localPosition.x, -2.5f);
}

TEST_F(Properties, RelativeEndsAreAddedToTheStartOfEveryKind) {
    node->localPosition = {3, 3, 0};
    node->localScale = {1, 2, 1};
    node->localEuler = {0, 0, 30};
    auto* image = node->add<Image>();
    image->color = {0.5f, 0.5f, 0.5f, 0.5f};
    engine.localMove(node, {1, 2, 0}, 1)->setRelative();
    // For a relative scale the z of 0 means no change, so z stays 1 instead of shrinking to
    // nothing.
    engine.scale(node, {1, 1, 0}, 1)->setRelative();
    engine.rotate(node, {0, 0, -90}, 1)->setRelative();
    engine.fade(node, -0.25f, 1)->setRelative();
    engine.update(1);
    EXPECT_EQ(node->localPosition, (Vec3{4, 5, 0}));
    EXPECT_EQ(node->localScale, (Vec3{2, 3, 1}));
    EXPECT_EQ(node->localEuler.z, -60);
    EXPECT_EQ(image->color, (Color{0.5f, 0.5f, 0.5f, 0.25f}));
}

struct TurnCase {
    const char* name;
    float start, goal;
    RotateMode mode;
    float half;  // z at half time, linear
};

// TweenTest is already a gtest fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Rotation : public TweenTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(Rotation, TurnsTheWayItsModeSaysAndEndsOnTheGivenAngle) {
    const TurnCase& c = GetParam();
    node->localEuler = {0, 0, c.start};
    engine.rotate(node, {0, 0, c.goal}, 2, c.mode)->setEase(Ease::Linear);
    engine.update(1);
    EXPECT_NEAR(node->localEuler.z, c.half, 1e-3f);
    engine.update(1);
    // The goal is kept as it was given and not wrapped into one turn: -1080 ends as -1080. The
    // exact comparison depends on that.
    EXPECT_EQ(node->localEuler.z, c.goal);
}

// Fast moves the start by whole turns to within half a turn of the goal. From 350 to 10 it starts
// at -10 and passes 0; from 0 to 270 it starts at 360 and passes 315; for -1080 start and goal
// coincide. FastBeyond360 takes the raw numbers, so 350 to 10 passes 180.
INSTANTIATE_TEST_SUITE_P(
    Modes, Rotation,
    testing::Values(TurnCase{"quarter", 0, 90, RotateMode::Fast, 45},
                    TurnCase{"across_zero", 350, 10, RotateMode::Fast, 0},
                    TurnCase{"three_quarters_is_a_quarter_back", 0, 270, RotateMode::Fast, 315},
                    TurnCase{"whole_turns_stay_put", 0, -1080, RotateMode::Fast, -1080},
                    TurnCase{"three_turns", 0, -1080, RotateMode::FastBeyond360, -540},
                    TurnCase{"raw_long_way", 350, 10, RotateMode::FastBeyond360, 180}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Properties, EveryAxisTurnsTheShortWayOnItsOwn) {
    node->localEuler = {10, 200, 0};
    engine.rotate(node, {350, 0, 0}, 2)->setEase(Ease::Linear);
    engine.update(1);
    // Each axis starts from the angle equal to its own within half a turn of the goal.
    EXPECT_NEAR(node->localEuler.x, 360, 1e-3f);  // 370 down to 350: 10 down through 0
    EXPECT_NEAR(node->localEuler.y, -80, 1e-3f);  // -160 up to 0: 200 up through 280
}

TEST_F(Properties, FadeTouchesOnlyAlphaAndColourTouchesAllOfTheGraphic) {
    Node* label = scene.root().addChild(Node::create("label"));
    auto* text = label->add<Text>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    auto* image = node->add<Image>();
    engine.fade(label, 0, 1)->setEase(Ease::Linear);
    engine.color(node, {1, 0, 0, 0.5f}, 1)->setEase(Ease::Linear);
    engine.update(0.5f);
    EXPECT_EQ(text->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The image was never given a colour, so the tween starts from opaque white: halfway to (1, 0,
    // 0, 0.5) is (1, 0.5, 0.5, 0.75).
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0.5f, 0.75f}));
    engine.update(0.5f);
    EXPECT_EQ(text->color.a, 0);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(Properties, AFadeWithoutAGraphicIsReportedButKeepsItsTime) {
    Node* lamp = node->addChild(Node::create("lamp"));
    const auto from = logger().nextSeq();
    engine.fade(lamp, 0, 1)->onComplete(say("complete"));
    engine.update(0.5f);
    const auto lines = logger().since(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    // The warning has to give the path of the node, so that the faulty call can be found from the
    // log.
    EXPECT_NE(lines[0].text.find("n/lamp"), std::string::npos) << lines[0].text;
    EXPECT_TRUE(events.empty());
    // The tween still lasts its full second, so callbacks that wait for its end keep their timing
    // even with nothing to fade.
    engine.update(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

TEST_F(Properties, JumpsHopAlongTheWayAndLandOnTheTarget) {
    // Two hops in 2 s take one second each, so the half-second updates below meet a top and a
    // landing in turn.
    engine.jump(node, {4, 2, 0}, 1, 2, 2)->setEase(Ease::Linear);
    // x and the base of y go linearly; each hop adds 4u(1-u) with its top (1) halfway.
    const Vec2 expected[] = {{1, 0.5f + 1}, {2, 1}, {3, 1.5f + 1}, {4, 2}};
    for (const Vec2& e : expected) {
        engine.update(0.5f);
        EXPECT_NEAR(node->localPosition.x, e.x, 1e-5f);
        EXPECT_NEAR(node->localPosition.y, e.y, 1e-5f);
    }
    EXPECT_EQ(node->localPosition, (Vec3{4, 2, 0}));
}

TEST_F(Properties, ARelativeJumpLandsTheGivenDistanceAway) {
    node->localPosition = {1, 1};
    engine.jump(node, {2, 0, 0}, 0.5f, 3, 1)->setRelative();
    engine.update(0.4f);
    // The relative target has no height, so the base line stays at y 1 and being above it means
    // being in the middle of a hop.
    EXPECT_GT(node->localPosition.y, 1);
    engine.update(0.6f);
    EXPECT_EQ(node->localPosition, (Vec3{3, 1}));
}

TEST_F(Properties, ShakesStayWithinReachFadeOutAndEndExactlyAtTheStart) {
    node->localPosition = {2, -1, 3};
    // 10 jolts a second for 1 s: 11 legs, jolt i peaks at i/11 s with reach 0.5 * (11 - i) / 10.
    engine.shakePosition(node, 1, 0.5f, 10, 90, true);
    // Starts above the first reach of 0.5, so the check for a shrinking reach also holds for the
    // first jolt.
    float lastReach = 1;
    for (int i = 1; i <= 10; ++i) {
        // Each update lasts one leg, so the node is measured where the jolt is farthest out.
        engine.update(1.0f / 11);
        const float reach = std::hypot(node->localPosition.x - 2, node->localPosition.y + 1);
        EXPECT_NEAR(reach, 0.5f * static_cast<float>(11 - i) / 10, 1e-4f) << "jolt " << i;
        EXPECT_LT(reach, lastReach);
        EXPECT_EQ(node->localPosition.z, 3);
        lastReach = reach;
    }
    // The extra hundredth makes up for rounding in the eleven float steps; without it the shake
    // could stop just short of its end.
    engine.update(1.0f / 11 + 0.01f);
    EXPECT_EQ(node->localPosition, (Vec3{2, -1, 3}));
}

TEST_F(Properties, ShakesGoBackAndForthAndRepeatWithTheSameSeed) {
    auto path = [this](std::uint32_t seed) {
        // Seed and position are both reset, so two runs can differ only through the seed passed
        // in.
        random.seed(seed);
        node->localPosition = {};
        engine.shakePosition(node, 0.5f, 1, 10, 0, false);
        std::vector<Vec3> points;
        for (int i = 0; i < 5; ++i) {
            // 10 jolts a second for 0.5 s make six legs: five jolts, sampled here, and the way
            // back to the start.
            engine.update(0.5f / 6);
            points.push_back(node->localPosition);
        }
        // Runs the shake to its end, so the next call does not begin with an older shake still
        // moving the node.
        engine.update(1);
        return points;
    };
    const auto a = path(3);
    EXPECT_EQ(a, path(3));
    EXPECT_NE(a, path(4));
    // No randomness: every jolt is full reach, straight across from the last one.
    for (std::size_t i = 1; i < a.size(); ++i) {
        EXPECT_NEAR(std::hypot(a[i].x, a[i].y), 1, 1e-4f);
        EXPECT_NEAR(a[i].x, -a[i - 1].x, 1e-4f);
        EXPECT_NEAR(a[i].y, -a[i - 1].y, 1e-4f);
    }
    EXPECT_EQ(node->localPosition, (Vec3{}));
}

}  // namespace
}  // namespace tv
