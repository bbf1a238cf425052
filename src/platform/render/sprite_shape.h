#pragma once
#include <string>
#include <vector>

#include "platform/scene/math.h"

namespace tv {

enum class ShapeKind { Rect, RoundRect, Circle, Ellipse, Polygon, Line };

// One filled shape of a vector sprite, in canvas pixels (origin top-left, y down).
// The outline is a band of `outline` pixels centred on the shape's edge.
struct SpriteShape {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 at;              // rect / roundrect: top-left corner
    Vec2 size;            // rect / roundrect: width, height
    Vec2 center;          // circle / ellipse
    Vec2 radii;           // circle: (r, r); ellipse: (rx, ry)
    float radius = 0;     // roundrect corner radius
    std::vector<Vec2> points;  // polygon corners / line points
    float width = 0;      // line thickness
    Color fill;
    float outline = 0;
    Color outlineColor{0.12f, 0.10f, 0.16f, 1};

    // Signed distance from p to the edge, negative inside.
    float distance(Vec2 p) const;
    // The area the shape and its outline can touch: x0, y0, x1, y1.
    void bounds(float out[4]) const;
};

// A named picture: shapes painted in order onto a transparent canvas.
struct SpriteDef {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<SpriteShape> shapes;
};

}  // namespace tv
