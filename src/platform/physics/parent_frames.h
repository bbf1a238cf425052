#pragma once
#include <unordered_map>

#include "platform/scene/math.h"
#include "platform/scene/node.h"

namespace tv {

// World positions of body nodes while none of them moves (the walk before a
// step): each parent's world matrix is made once for all its children, not once
// per child, as every Node::position() does by walking up the tree.
class ParentFrames {
public:
    void clear() { frames_.clear(); }
    // The same value as node.position().xy().
    Vec2 position(const Node& node);

private:
    std::unordered_map<const Node*, Affine2> frames_;
};

}  // namespace tv
