#include "controls/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "controls/focus.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"

namespace tv {

void ScrollView::describe(FieldVisitor& v) {
    v.field("enabled", enabled);
    v.field("content", content);
    v.field("width", width);
    v.field("height", height);
    v.field("entryHeight", entryHeight);
    v.field("speed", speed);
    v.field("dragThreshold", dragThreshold);
}

void ScrollView::onStart() {
    if (Node* c = contentNode()) baseY_ = c->localPosition.y;
}

void ScrollView::onUpdate(float dt) {
    if (!node()->activeInHierarchy()) return;
    const Input& in = engine().input();
    // With the focus in the list the keys move the focus, and the list follows it.
    const Node* focused = Focus::current();
    if (Game::isPc && !(focused && focused->isDescendantOf(node()))) {
        const float dir = (in.key("down") ? 1.0f : 0.0f) - (in.key("up") ? 1.0f : 0.0f);
        if (dir != 0) scrollBy(dir * speed * dt);
    }
    // A wheel turned away shows earlier entries, one entry per step.
    if (in.wheel() != 0) scrollBy(-in.wheel() * entryHeight);
    followDrag();
    clip();
}

Vec2 ScrollView::screenToLocal(Vec2 screen) const {
    return node()->toLocal(engine().view().screenToWorld(screen));
}

// A drag begins inside the window, on an entry or on nothing, never on a button
// of something else that lies over the list.
bool ScrollView::startsHere(const HeldPointer& p) const {
    if (!p.located) return false;
    if (p.pressed && p.pressed != node() && !p.pressed->isDescendantOf(node())) return false;
    const Vec2 local = screenToLocal(p.start);
    return std::abs(local.x) <= width / 2 && std::abs(local.y) <= height / 2;
}

void ScrollView::followDrag() {
    Input& in = engine().input();
    const auto held = in.heldPointers();
    // The same press as before: a mouse let go and pressed again is a new one.
    auto it = std::find_if(held.begin(), held.end(),
                           [&](const HeldPointer& p) { return p.id == dragPointer_ && p.start == dragStart_; });
    if (it == held.end()) {
        dragging_ = false;
        it = std::find_if(held.begin(), held.end(), [&](const HeldPointer& p) { return startsHere(p); });
        dragPointer_ = it == held.end() ? -1 : it->id;
        if (it == held.end()) return;
        dragStart_ = it->start;
    }
    if (!dragging_) {
        if ((it->position - it->start).length() <= dragThreshold) return;
        dragging_ = true;
        in.cancelClick(it->id);
    }
    if (it->motion == Vec2{}) return;
    // The list follows the finger: moved up on screen, it shows later entries.
    const Vec2 from = screenToLocal(it->position - it->motion);
    scrollBy(screenToLocal(it->position).y - from.y);
}

Node* ScrollView::contentNode() const { return node()->find(content); }

// The window is unscaled and unrotated below this node, so local offsets add up.
float ScrollView::yInView(const Node* n) const {
    float y = 0;
    for (; n && n != node(); n = n->parent()) y += n->localPosition.y;
    return y;
}

bool ScrollView::listed(const Node& entry) const {
    if (entry.activeSelf()) return true;
    return std::any_of(clipped_.begin(), clipped_.end(), [&](const NodeRef& r) { return r.get() == &entry; });
}

float ScrollView::maxOffset() const {
    Node* c = contentNode();
    if (!c) return 0;
    float lowest = 0;
    bool any = false;
    for (const auto& e : c->children()) {
        if (!listed(*e)) continue;
        lowest = any ? std::min(lowest, e->localPosition.y) : e->localPosition.y;
        any = true;
    }
    if (!any) return 0;
    // Where the lowest entry's bottom edge sits in the window with no scroll.
    const float bottom = yInView(c) - offset_ + lowest - entryHeight / 2;
    return std::max(0.0f, -height / 2 - bottom);
}

void ScrollView::scrollBy(float dy) {
    Node* c = contentNode();
    if (!c) return;
    offset_ = std::clamp(offset_ + dy, 0.0f, maxOffset());
    c->localPosition.y = baseY_ + offset_;
    clip();
}

void ScrollView::clip() {
    Node* c = contentNode();
    if (!c || height <= 0) return;
    std::erase_if(clipped_, [](const NodeRef& r) { return r.get() == nullptr; });
    const float origin = yInView(c);
    for (const auto& e : c->children()) {
        const bool inside = std::abs(origin + e->localPosition.y) + entryHeight / 2 <= height / 2 + 0.5f;
        auto held = std::find_if(clipped_.begin(), clipped_.end(), [&](const NodeRef& r) { return r.get() == e.get(); });
        if (held != clipped_.end()) {
            if (inside) {
                e->setActive(true);
                clipped_.erase(held);
            }
        } else if (e->activeSelf() && !inside) {
            e->setActive(false);
            clipped_.emplace_back(e.get());
        }
    }
}

}  // namespace tv

namespace tv {

Node* ScrollView::neighbour(const Node& from, int step) {
    Node* c = contentNode();
    if (!c) return nullptr;
    const Node* entry = &from;
    while (entry && entry->parent() != c) entry = entry->parent();
    if (!entry) return nullptr;
    const auto& kids = c->children();
    auto at = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == entry; });
    for (auto i = at - kids.begin() + step; i >= 0 && i < static_cast<long>(kids.size()); i += step) {
        Node* next = kids[static_cast<std::size_t>(i)].get();
        if (!listed(*next)) continue;
        // Scrolled so that the whole entry sits inside the window.
        const float y = yInView(c) + next->localPosition.y;
        const float room = height / 2 - entryHeight / 2;
        if (y > room) scrollBy(room - y);
        if (y < -room) scrollBy(-room - y);
        return next;
    }
    return nullptr;
}

}  // namespace tv
