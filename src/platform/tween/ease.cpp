/*
 * Turns linear progress into eased progress through one table of plain functions. The table's
 * order ties it to the enumeration: the curve and the name of an Ease are direct array reads,
 * while a search by name scans the entries and turns the index found back into an Ease. Curves
 * that need branches or serve several entries are functions ahead of the table, and the short ones
 * are written in place. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tv {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas that share one steepness and meet at 1. The offsets 0.75, 0.9375 and 0.984375 are
// the low points of the later bounces: half of the second piece's width is 0.5 / d, which adds n *
// 0.25 / (d * d) = 0.25 to 0.75 and so reaches 1 at both edges.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inElastic(float t) {
    // The ends are set by hand because the formula misses them slightly: at t = 0 it would give
    // about -0.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
}

float outElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
}

float inOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float s = std::sin((20 * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

// 2^-10 is about 0.001 and not 0, so the start needs its own case; outExpo has the same gap at its
// end.
float inExpo(float t) { return t <= 0 ? 0.0f : std::exp2(10 * t - 10); }
float outExpo(float t) { return t >= 1 ? 1.0f : 1 - std::exp2(-10 * t); }
float inOutExpo(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// In, out and in-out forms of t^p; plain products, as these run for every tween each frame.
float power(float t, int p) {
    float r = 1;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}
float inPow(float t, int p) { return power(t, p); }
float outPow(float t, int p) { return 1 - power(1 - t, p); }
// The halves meet at 0.5. For p = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
float inOutPow(float t, int p) {
    return t < 0.5f ? power(2, p - 1) * power(t, p) : 1 - power(-2 * t + 2, p) / 2;
}

using Curve = float (*)(float);

struct Entry {
    std::string_view name;
    Curve curve;
};

// Indexed by Ease; the order follows the enumeration.
constexpr std::array<Entry, 25> kEases{{
    {"Linear", [](float t) { return t; }},
    {"InSine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"OutSine", [](float t) { return std::sin(t * kPi / 2); }},
    {"InOutSine", [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {"InQuad", [](float t) { return inPow(t, 2); }},
    {"OutQuad", [](float t) { return outPow(t, 2); }},
    {"InOutQuad", [](float t) { return inOutPow(t, 2); }},
    {"InCubic", [](float t) { return inPow(t, 3); }},
    {"OutCubic", [](float t) { return outPow(t, 3); }},
    {"InOutCubic", [](float t) { return inOutPow(t, 3); }},
    {"InQuart", [](float t) { return inPow(t, 4); }},
    {"OutQuart", [](float t) { return outPow(t, 4); }},
    {"InOutQuart", [](float t) { return inOutPow(t, 4); }},
    {"InExpo", inExpo},
    {"OutExpo", outExpo},
    {"InOutExpo", inOutExpo},
    {"InBack", [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {"OutBack",
     [](float t) {
         // InBack mirrored, 1 - InBack(1 - t), written out with u = t - 1.
         const float u = t - 1;
         return 1 + (kBack + 1) * u * u * u + kBack * u * u;
     }},
    {"InOutBack",
     [](float t) {
         constexpr float c = kBackInOut;
         if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
         const float u = 2 * t - 2;
         return (u * u * ((c + 1) * u + c) + 2) / 2;
     }},
    {"InElastic", inElastic},
    {"OutElastic", outElastic},
    {"InOutElastic", inOutElastic},
    {"InBounce", [](float t) { return 1 - outBounce(1 - t); }},
    {"OutBounce", outBounce},
    {"InOutBounce",
     [](float t) { return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2; }},
}};

// Compares the counts only: two swapped entries would still compile, and a value added to Ease
// after InOutBounce would go unnoticed.
static_assert(kEases.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);

}  // namespace

// The index is not checked, so e must be one of the enumerators.
float ease(Ease e, float t) { return kEases[static_cast<std::size_t>(e)].curve(t); }

// The match is exact, including upper and lower case.
std::optional<Ease> easeByName(std::string_view name) {
    for (std::size_t i = 0; i < kEases.size(); ++i)
        if (kEases[i].name == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view easeName(Ease e) { return kEases[static_cast<std::size_t>(e)].name; }

}  // namespace tv
