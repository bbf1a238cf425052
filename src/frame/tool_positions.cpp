/*
 * Small helpers for node coordinates, distance tests, rounding and gravity. The setters read the
 * whole position, change the wanted axes and write it back, so the other axes keep their values. A
 * null node is ignored.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "frame/tool.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

void Tool::setX(Node* tr, float x) {
    if (!tr) return;
    Vec3 p = tr->position();
    p.x = x;
    tr->setPosition(p);
}

void Tool::setY(Node* tr, float y) {
    if (!tr) return;
    Vec3 p = tr->position();
    p.y = y;
    tr->setPosition(p);
}

void Tool::setXY(Node* tr, Vec2 pt) {
    if (!tr) return;
    tr->setPosition({pt.x, pt.y, tr->position().z});
}

void Tool::samePt_xy(Node* source, Node* targer, char type) {
    if (!source || !targer) return;
    using Copy = void (*)(Vec3&, const Vec3&);
    static const std::map<char, Copy> copies{
        {'x', [](Vec3& to, const Vec3& from) { to.x = from.x; }},
        {'y', [](Vec3& to, const Vec3& from) { to.y = from.y; }},
        {'a', [](Vec3& to, const Vec3& from) { to.x = from.x, to.y = from.y; }},
    };
    const auto it = copies.find(type);
    if (it == copies.end()) return;
    // source is the node that moves: with 'x', a source at (1, 2) and a targer at (5, 6) end with
    // source at (5, 2). An unknown letter moves nothing.
    Vec3 p = source->position();
    it->second(p, targer->position());
    source->setPosition(p);
}

bool Tool::nearPt(Vec2 pt, float x1, float y1, float x_inv, float y_inv) {
    // A box test with the limits included, x_inv and y_inv being the reach to either side of the
    // centre.
    return std::abs(pt.x - x1) <= x_inv && std::abs(pt.y - y1) <= y_inv;
}

float Tool::getFloat(float nob, int digit) {
    // Rounded the way fixed-point text rounds, so the number equals what a label shows.
    const int decimals = std::max(digit, 0);
    const double value = nob;
    // The first call writes nothing and returns the length needed: 3.14159 with 2 digits needs 4
    // characters, "3.14".
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return std::strtof(text.c_str(), nullptr);
}

void Tool::setG(Node* obj, int type) {
    // The size is kept and type sets the sign: a scale of 3 with -1 becomes -3, and 1 turns it
    // back. A type of 0 loses the size for good.
    if (Rigidbody* body = obj ? obj->get<Rigidbody>() : nullptr)
        body->gravityScale = std::abs(body->gravityScale) * static_cast<float>(type);
}

}  // namespace tv
