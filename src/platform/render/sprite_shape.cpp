/*
 * Measures the signed distance from a point to a shape's edge, and the box a painter has to visit.
 * SpriteShape::distance picks a function by kind from kDistance; those for boxes build on
 * roundBox, those for point lists on segment. paintShape calls bounds once and then distance for
 * each pixel it visits, so a box too small would cut the shape off.
 */
#include "platform/render/sprite_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float roundBox(Vec2 p, Vec2 center, Vec2 half, float r) {
    r = std::min({r, half.x, half.y});
    // abs folds the point into one quadrant, and `q` is its offset from the corner of the box
    // shrunk by `r`. With half sides 5 and 2, r = 1 and a point (7, 0) from the centre, q is (3,
    // -1) and the result 3 + 0 - 1 = 2.
    const Vec2 q{std::abs(p.x - center.x) - half.x + r, std::abs(p.y - center.y) - half.y + r};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = dot(ba, ba);
    // Clamping makes points beyond an end measure to that end. Two equal points have no direction
    // to divide by and count as a single point.
    const float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length();
}

float rectDistance(const SpriteShape& s, Vec2 p) {
    return roundBox(p, s.at + s.size * 0.5f, s.size * 0.5f, 0);
}

float roundRectDistance(const SpriteShape& s, Vec2 p) {
    return roundBox(p, s.at + s.size * 0.5f, s.size * 0.5f, s.radius);
}

float circleDistance(const SpriteShape& s, Vec2 p) { return (p - s.center).length() - s.radii.x; }

// Close to the true distance near the edge, which is all anti-aliasing needs.
float ellipseDistance(const SpriteShape& s, Vec2 p) {
    const Vec2 d = p - s.center;
    const float k0 = Vec2{d.x / s.radii.x, d.y / s.radii.y}.length();
    const float k1 = Vec2{d.x / (s.radii.x * s.radii.x), d.y / (s.radii.y * s.radii.y)}.length();
    // At the centre k0 and k1 are both 0, so the formula below would divide 0 by 0.
    if (k1 == 0) return -std::min(s.radii.x, s.radii.y);
    return k0 * (k0 - 1) / k1;
}

// Even-odd inside test, so concave outlines work.
float polygonDistance(const SpriteShape& s, Vec2 p) {
    const auto& v = s.points;
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        best = std::min(best, segment(p, v[j], v[i]));
        // The two comparisons differ only when the edge crosses the level of p.y. Horizontal edges
        // drop out, so the divisor is never 0.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

float lineDistance(const SpriteShape& s, Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < s.points.size(); ++i) best = std::min(best, segment(p, s.points[i - 1], s.points[i]));
    return best - s.width / 2;
}

using DistanceFn = float (*)(const SpriteShape&, Vec2);
// Indexed by the value of ShapeKind, so the order has to match the enum.
constexpr DistanceFn kDistance[] = {rectDistance, roundRectDistance, circleDistance,
                                    ellipseDistance, polygonDistance, lineDistance};

}  // namespace

float SpriteShape::distance(Vec2 p) const { return kDistance[static_cast<int>(kind)](*this, p); }

void SpriteShape::bounds(float out[4]) const {
    float x0, y0, x1, y1;
    switch (kind) {
        case ShapeKind::Rect:
        case ShapeKind::RoundRect:
            x0 = at.x, y0 = at.y, x1 = at.x + size.x, y1 = at.y + size.y;
            break;
        case ShapeKind::Circle:
        case ShapeKind::Ellipse:
            x0 = center.x - radii.x, y0 = center.y - radii.y, x1 = center.x + radii.x, y1 = center.y + radii.y;
            break;
        default: {
            x0 = y0 = std::numeric_limits<float>::max();
            x1 = y1 = std::numeric_limits<float>::lowest();
            for (Vec2 q : points) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            const float grow = kind == ShapeKind::Line ? width / 2 : 0;
            x0 -= grow, y0 -= grow, x1 += grow, y1 += grow;
        }
    }
    // Half the outline lies outside the edge, and the extra 1 leaves room for the soft half pixel.
    // A rect at (10, 10) of size 20 x 8 with outline 4 gives 7, 7, 33, 21.
    const float margin = outline / 2 + 1;
    out[0] = x0 - margin, out[1] = y0 - margin, out[2] = x1 + margin, out[3] = y1 + margin;
}

}  // namespace tv
