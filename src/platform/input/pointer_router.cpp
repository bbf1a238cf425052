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

void PointerRouter::down(int id, Node* target) {
    Pointer& p = pointers_[id];
    // A finger arrives where it lands; only slides are enter and leave.
    if (id == kMouse)
        moveOver(p, target);
    else
        p.over = NodeRef(target);
    p.down = true;
    p.pressed = NodeRef(target);
    emit(target, &Button::onPress);
}

void PointerRouter::move(int id, Node* target) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        if (id != kMouse) return;
        it = pointers_.emplace(id, Pointer{}).first;
    }
    if (id != kMouse && !it->second.down) return;
    moveOver(it->second, target);
}

void PointerRouter::up(int id, Node* target) {
    move(id, target);
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    const NodeRef pressed = it->second.pressed;
    const NodeRef over = it->second.over;
    if (id == kMouse) {
        it->second.down = false;
        it->second.pressed.reset();
    } else {
        pointers_.erase(it);
    }
    // A lifted finger leaves the screen, so it leaves the button it slid onto:
    // a held flag set by that slide must not outlive the touch.
    Node* slidOnto = id != kMouse && over.get() != pressed.get() ? over.get() : nullptr;
    if (Node* node = pressed.get()) {
        const auto keep = node->weak_from_this().lock();
        emit(node, &Button::onRelease);
        if (node == target) clicked(*node);
    }
    emit(slidOnto, &Button::onLeave);
}

void PointerRouter::pressNode(int id, Node& node) {
    Pointer& p = pointers_[id];
    p.down = true;
    p.pressed = NodeRef(&node);
    p.over = NodeRef(&node);
    emit(&node, &Button::onPress);
}

void PointerRouter::releaseNode(int id, Node& node, bool click) {
    pointers_.erase(id);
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

void PointerRouter::clicked(Node& node) {
    if (!acceptsPointer(node)) return;
    const auto keep = node.weak_from_this().lock();
    if (clickHook_) clickHook_(node);
    emit(&node, &Button::onClick);
}

}  // namespace tv
