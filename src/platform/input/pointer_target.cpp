/*
 * Decides which node a world point hits and whether a node may take pointer input. topTargetAt
 * walks down from a root, multiplying matrices on the way, and tests the point against the
 * rectangle from targetSize in each candidate's own space. acceptsPointer makes the same component
 * check for one node, without a point.
 */
#include "platform/input/pointer_target.h"

#include <cmath>

#include "platform/scene/components.h"

namespace tv {

namespace {

bool takesPointer(const Node& node) {
    const auto* button = node.get<Button>();
    if (button && button->enabled && button->interactable) return true;
    const auto* field = node.get<InputField>();
    return field && field->enabled;
}

bool contains(const Affine2& world, Vec2 size, Vec2 point) {
    // A node scaled to nothing covers nothing (its inverse would not exist).
    if (world.determinant() == 0) return false;
    // In local space rotation and scale drop out: for a size of 100 by 40, local (50, -20) still
    // counts as inside.
    const Vec2 local = world.inverse().apply(point);
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

// An inactive node cuts off its whole subtree. Later hits overwrite `top`, so a child beats its
// parent and a later sibling beats an earlier one.
void walk(Node& node, const Affine2& parentWorld, Vec2 point, Node*& top) {
    if (!node.activeSelf()) return;
    const Affine2 world = parentWorld * node.localMatrix();
    if (takesPointer(node))
        if (auto size = targetSize(node); size && contains(world, *size, point)) top = &node;
    for (const auto& child : node.children()) walk(*child, world, point, top);
}

}  // namespace

bool acceptsPointer(const Node& node) {
    return !node.destroyed() && node.activeInHierarchy() && takesPointer(node);
}

std::optional<Vec2> targetSize(const Node& node) {
    if (const auto* image = node.get<Image>(); image && image->enabled) return image->size;
    if (const auto* text = node.get<Text>(); text && text->enabled && text->size.x != 0 && text->size.y != 0)
        return text->size;
    return std::nullopt;
}

Node* topTargetAt(Node& root, Vec2 world) {
    Node* top = nullptr;
    // walk multiplies matrices only from `root` down, so the ancestors' part is supplied here.
    const Affine2 above = root.parent() ? root.parent()->worldMatrix() : Affine2{};
    walk(root, above, world, top);
    return top;
}

}  // namespace tv
