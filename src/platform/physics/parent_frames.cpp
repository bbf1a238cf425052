/*
 * Applies the parent's world matrix, cached on first use, to a node's local position. Cached
 * matrices go stale when an ancestor moves, so clear() must precede each new walk.
 */
#include "platform/physics/parent_frames.h"

namespace tv {

Vec2 ParentFrames::position(const Node& node) {
    const Node* parent = node.parent();
    if (!parent) return node.localPosition.xy();
    auto [it, fresh] = frames_.try_emplace(parent);
    if (fresh) it->second = parent->worldMatrix();
    return it->second.apply(node.localPosition.xy());
}

}  // namespace tv
