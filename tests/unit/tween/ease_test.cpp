/*
 * Checks the easing curves from three sides: single points against worked values, the two ends of
 * every curve, and the lookup from a name to its curve. The points form a parameterized suite with
 * one EaseCase per test. The other two tests cast loop counters to Ease, so they rely on
 * enumerators that run from zero without gaps.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/ease.h"

namespace tv {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;  // worked out by hand from the curve's formula
};

class EaseValues : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchHandComputedPoints) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(ease(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
}

// The mirrored curves follow from their Out forms: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and
// InOutBounce at 0.25 is half of that, 0.1171875.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f},
        // 2^-10t * sin((10t - 0.75) * 2pi/3) + 1 lands on sines of pi/6, 5pi/6, 3pi/2
        EaseCase{Ease::OutElastic, 0.1f, 1.25f}, EaseCase{Ease::OutElastic, 0.2f, 1.125f},
        EaseCase{Ease::OutElastic, 0.3f, 0.875f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.5f, 0.5f},
        // 1 + 2.70158 u^3 + 1.70158 u^2 with u = t - 1
        EaseCase{Ease::OutBack, 0.25f, 0.81740969f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::InOutBack, 0.5f, 0.5f},
        // one sample on each of the first three bounces
        EaseCase{Ease::OutBounce, 0.2f, 0.3025f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{Ease::OutBounce, 0.9f, 0.988125f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
        EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
        EaseCase{Ease::InSine, 0.5f, 0.29289322f}, EaseCase{Ease::InSine, 1.0f / 3, 0.1339746f},
        EaseCase{Ease::OutSine, 1.0f / 3, 0.5f}, EaseCase{Ease::InOutSine, 0.25f, 0.14644661f},
        EaseCase{Ease::OutQuart, 0.25f, 0.68359375f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.25f, 0.03125f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
        EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f}));

// InOutBounce has to be the last enumerator; a curve placed after it would be left out of both
// loops below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(ease(e, 0), 0, 1e-6f) << easeName(e);
        EXPECT_NEAR(ease(e, 1), 1, 1e-6f) << easeName(e);
    }
}

TEST(EaseNames, EveryNameFindsItsCurveAndUnknownNamesFindNothing) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        // easeByName returns an optional, so this fails for a name that is not found as well as
        // for one that finds the wrong curve.
        EXPECT_EQ(easeByName(easeName(e)), e) << easeName(e);
    }
    EXPECT_EQ(easeByName("OutElastic"), Ease::OutElastic);
    // The lookup is exact: a change of case, a trailing space or a family name without its
    // direction finds nothing.
    for (const std::string bad : {"", "outelastic", "OutElastic ", "Elastic", "InOut"})
        EXPECT_FALSE(easeByName(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace tv
