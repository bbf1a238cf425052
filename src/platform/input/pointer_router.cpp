#include "platform/input/pointer_router.h"

#include <memory>

#include "platform/input/pointer_target.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

// Only nodes that still take pointer events hear them: a hidden, destroyed or
// switched-off button stays silent even when it was pressed before.
void emit(Node* node, Signal<> Button::*signal) {
    if (!node || !acceptsPointer(*node)) return;
    Button* button = node->get<Button>();
    if (!button) return;
    // A listener may destroy the node; keep it in memory until the call returns.
    const auto keep = node->weak_from_this().lock();
    (button->*signal)();
}

}  // namespace

void PointerRouter::moveOver(Pointer& p, Node* target) {
    Node* old = p.over.get();
    if (old == target) return;
    p.over = NodeRef(target);
    emit(old, &Button::onLeave);
    emit(target, &Button::onEnter);
}

void PointerRouter::track(int id, Pointer& p, Vec2 screen) {
    if (!p.located) {
        p.located = true;
        p.start = p.position = screen;
        return;
    }
    if (screen == p.position) return;
    p.motion = p.motion + (screen - p.position);
    p.position = screen;
    lastMoved_ = id;
}

void PointerRouter::down(int id, Node* target, Vec2 screen) {
    Pointer& p = pointers_[id];
    // A finger arrives where it lands; only slides are enter and leave.
    if (id == kMouse)
        moveOver(p, target);
    else
        p.over = NodeRef(target);
    p.down = true;
    p.pressed = NodeRef(target);
    p.clickCancelled = false;
    p.located = true;
    p.start = p.position = screen;
    p.motion = {};
    emit(target, &Button::onPress);
}

void PointerRouter::move(int id, Node* target, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        if (id != kMouse) return;
        it = pointers_.emplace(id, Pointer{}).first;
    }
    if (id != kMouse && !it->second.down) return;
    // Only a held pointer drags; a hovering mouse just points.
    if (it->second.down) track(id, it->second, screen);
    moveOver(it->second, target);
}

void PointerRouter::up(int id, Node* target, Vec2 screen) {
    move(id, target, screen);
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    const NodeRef pressed = it->second.pressed;
    const NodeRef over = it->second.over;
    const bool clicks = !it->second.clickCancelled;
    if (id == kMouse) {
        it->second = Pointer{.over = over};
    } else {
        pointers_.erase(it);
    }
    // A lifted finger leaves the screen, so it leaves the button it slid onto:
    // a held flag set by that slide must not outlive the touch.
    Node* slidOnto = id != kMouse && over.get() != pressed.get() ? over.get() : nullptr;
    if (Node* node = pressed.get()) {
        const auto keep = node->weak_from_this().lock();
        emit(node, &Button::onRelease);
        if (node == target && clicks) clicked(*node);
    }
    emit(slidOnto, &Button::onLeave);
}

void PointerRouter::pressNode(int id, Node& node) {
    Pointer& p = pointers_[id];
    // No screen point yet: the first move locates it.
    p = Pointer{.pressed = NodeRef(&node), .over = NodeRef(&node), .down = true};
    emit(&node, &Button::onPress);
}

void PointerRouter::releaseNode(int id, Node& node, bool click) {
    auto it = pointers_.find(id);
    if (it != pointers_.end() && it->second.clickCancelled) click = false;
    if (it != pointers_.end()) pointers_.erase(it);
    const auto keep = node.weak_from_this().lock();
    emit(&node, &Button::onRelease);
    if (click) clicked(node);
}

void PointerRouter::click(Node& node) {
    const auto keep = node.weak_from_this().lock();
    emit(&node, &Button::onPress);
    emit(&node, &Button::onRelease);
    clicked(node);
}

void PointerRouter::cancelClick(int id) {
    auto it = pointers_.find(id);
    if (it != pointers_.end() && it->second.down) it->second.clickCancelled = true;
}

void PointerRouter::beginFrame() {
    for (auto& [id, p] : pointers_) p.motion = {};
    lastMoved_ = -1;
}

HeldPointer PointerRouter::view(int id, const Pointer& p) {
    return {id, p.pressed.get(), p.located, p.start, p.position, p.motion};
}

std::vector<HeldPointer> PointerRouter::held() const {
    std::vector<HeldPointer> out;
    for (const auto& [id, p] : pointers_)
        if (p.down) out.push_back(view(id, p));
    return out;
}

std::optional<HeldPointer> PointerRouter::lastMoved() const {
    auto it = pointers_.find(lastMoved_);
    if (it == pointers_.end() || !it->second.down) return std::nullopt;
    return view(it->first, it->second);
}

void PointerRouter::clicked(Node& node) {
    if (!acceptsPointer(node)) return;
    const auto keep = node.weak_from_this().lock();
    if (clickHook_) clickHook_(node);
    emit(&node, &Button::onClick);
}

}  // namespace tv
