/*
 * Decides which object on screen holds the keyboard focus and moves it. A single node reference
 * keeps the focus, and current() tests it again at each use, so an object that gets hidden or
 * covered stops counting without anyone clearing it. move() gathers the candidates afresh, then
 * tries the list neighbour, the nearest object in that direction and finally the next one in
 * reading order. press() hands the focused object to the input as a click.
 */
#include "controls/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/buttons.h"
#include "controls/scroll_view.h"
#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/input/pointer_target.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "platform/scene/node_ref.h"

namespace tv {

namespace {

NodeRef focused;

// Rows of reading order are this tall (world units): buttons side by side that
// differ a little in height still read as one row.
constexpr float kRow = 0.4f;

bool isControlButton(const Node& n) {
    return n.get<Left>() || n.get<Right>() || n.get<Up>() || n.get<Act>() || n.get<Bts>();
}

bool insideView(Vec2 world) {
    const Vec2 s = engine().view().worldToScreen(world);
    return s.x >= 0 && s.x <= ViewMapping::kWidth && s.y >= 0 && s.y <= ViewMapping::kHeight;
}

// A tap area over the whole view is a shade that keeps taps from what lies
// below (a menu's background), not a button.
bool coversView(const Focus::Box& b) {
    // All four sides have to reach the edge of the view, so a full-width bar that is shorter than
    // the view still counts as a button.
    const ViewMapping v = engine().view();
    return b.min.x <= v.camera.x - v.halfWidth() && b.max.x >= v.camera.x + v.halfWidth() &&
           b.min.y <= v.camera.y - v.halfHeight && b.max.y >= v.camera.y + v.halfHeight;
}

// Heights are rounded to row numbers instead of compared by their difference, which keeps the
// order consistent for the sort. Centres at y 0.9 and 0.8 both round to row -2 and are ordered by
// x, while y 0.4 gives row -1 and comes later.
bool readsBefore(const Node* a, const Node* b) {
    const Vec2 ca = Focus::box(*a).centre(), cb = Focus::box(*b).centre();
    const long ra = std::lround(-ca.y / kRow), rb = std::lround(-cb.y / kRow);
    if (ra != rb) return ra < rb;
    return ca.x < cb.x;
}

Vec2 unit(Focus::Dir d) {
    switch (d) {
        case Focus::Dir::Up: return {0, 1};
        case Focus::Dir::Down: return {0, -1};
        case Focus::Dir::Left: return {-1, 0};
        case Focus::Dir::Right: return {1, 0};
    }
    return {};
}

Node* nearestToward(Node* from, Focus::Dir dir, const std::vector<Node*>& all) {
    const Vec2 u = unit(dir);
    const Vec2 c = Focus::box(*from).centre();
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* n : all) {
        if (n == from) continue;
        const Vec2 d = Focus::box(*n).centre() - c;
        const float along = d.x * u.x + d.y * u.y;
        // Skips what lies behind or practically level with the start, such as a button right
        // beside it when moving up.
        if (along <= 0.05f) continue;
        // With a unit direction, the cross product's size is the sideways distance from the line
        // of travel.
        const float across = std::abs(d.x * u.y - d.y * u.x);
        // Straight ahead beats nearer but far to the side.
        const float score = along + 2.5f * across;
        // Going right, an object 3 ahead scores 3, while one 1 ahead and 1 to the side scores 3.5
        // and loses. On equal scores the earlier one in reading order stays.
        if (score < bestScore) {
            bestScore = score;
            best = n;
        }
    }
    return best;
}

// A list entry moves to its neighbour in the list, scrolled into view, before
// anything else on screen.
Node* inList(Node* from, Focus::Dir dir) {
    if (dir != Focus::Dir::Up && dir != Focus::Dir::Down) return nullptr;
    // The innermost enclosing list gives the answer even when it is null, and move() then falls
    // back on the nearest candidate.
    for (Node* n = from->parent(); n; n = n->parent())
        if (auto* list = n->get<ScrollView>()) return list->neighbour(*from, dir == Focus::Dir::Down ? 1 : -1);
    return nullptr;
}

}  // namespace

Focus::Box Focus::box(const Node& node) {
    // A node without a tap size yields a box of no extent at its own origin.
    const Vec2 size = targetSize(node).value_or(Vec2{});
    const Affine2 world = node.worldMatrix();
    // Starts inside out, so the first corner sets both min and max.
    Box b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
          {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    // Any corner can become the outermost one under rotation, so all four are transformed: a 2 by
    // 1 area turned by 90 degrees gives a box 1 wide and 2 high.
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec2 p = world.apply({corner.x * size.x / 2, corner.y * size.y / 2});
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

bool Focus::focusable(const Node& node) {
    if (!acceptsPointer(node) || isControlButton(node) || !targetSize(node)) return false;
    const Box b = box(node);
    const Vec2 c = b.centre();
    if (!insideView(c) || coversView(b)) return false;
    return topTargetAt(engine().scene().root(), c) == &node;
}

Node* Focus::current() {
    Node* n = focused.get();
    // The stored reference is kept when the test fails, so the focus comes back if the object
    // becomes focusable again.
    return n && focusable(*n) ? n : nullptr;
}

// Does not test whether the node can take the focus; current() does that when the focus is read.
void Focus::set(Node* node) {
    if (node && node != focused.get()) logger().log("focus " + node->name());
    focused = NodeRef(node);
}

std::vector<Node*> Focus::candidates() {
    std::vector<Node*> out;
    engine().scene().root().visit([&](Node& n) {
        if (focusable(n)) out.push_back(&n);
    });
    // Stable, so objects with the same row and x keep the order in which the scene was visited.
    std::stable_sort(out.begin(), out.end(), readsBefore);
    return out;
}

void Focus::move(Dir dir) {
    const auto all = candidates();
    if (all.empty()) return;
    Node* from = current();
    if (!from) {
        set(all.front());
        return;
    }
    if (Node* next = inList(from, dir)) {
        set(next);
        return;
    }
    if (Node* next = nearestToward(from, dir, all)) {
        set(next);
        return;
    }
    // `from` is in the list because current() has just passed it through the same test that
    // candidates() uses. There is no wrap-around: stepping forward from the last entry leaves the
    // focus where it is.
    const auto at = std::find(all.begin(), all.end(), from) - all.begin();
    const bool forward = dir == Dir::Down || dir == Dir::Right;
    const auto to = at + (forward ? 1 : -1);
    if (to >= 0 && to < static_cast<long>(all.size())) set(all[static_cast<std::size_t>(to)]);
}

bool Focus::press() {
    Node* n = current();
    if (!n) return false;
    engine().input().click(*n);
    return true;
}

}  // namespace tv
