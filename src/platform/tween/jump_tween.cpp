/*
 * Moves a node along its eased way and lifts y by a parabola for each hop. The start and goal are
 * fixed once when the tween begins, and every write computes the position afresh from them, so no
 * error builds up between frames.
 */
#include "platform/tween/jump_tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/node.h"

namespace tv {

JumpTween::JumpTween(Node* node, Vec3 world, float power, int jumps, float duration)
    : NodeTween(node, duration), given_(world), power_(power), jumps_(std::max(1, jumps)) {}

void JumpTween::begin() {
    from_ = node()->position();
    to_ = relative() ? from_ + given_ : given_;
}

void JumpTween::write(const Frame& frame) {
    Node* node = this->node();
    if (!node) return;
    const float k = amount(frame);
    // Each hop is a parabola over its share of the time, 0 at both ends.
    const float hops = frame.linear * static_cast<float>(jumps_);
    // With 2 jumps, linear = 0.25 gives hops = 0.5 and u = 0.5, the top of the first arc: power_ *
    // 4 * 0.25 = power_.
    const float u = hops - std::floor(hops);
    const float arc = power_ * 4 * u * (1 - u);
    node->setPosition({std::lerp(from_.x, to_.x, k), std::lerp(from_.y, to_.y, k) + arc,
                       std::lerp(from_.z, to_.z, k)});
}

}  // namespace tv
