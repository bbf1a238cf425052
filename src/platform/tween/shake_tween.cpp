/*
 * Shakes a node by drawing a random path of offsets once, when the tween begins, and then walking
 * along it. The path starts and ends at a zero offset, and each write interpolates between two
 * neighbouring points and adds the result to the saved local position. The random source is held
 * by reference and must outlive the start of the tween.
 */
#include "platform/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/node.h"
#include "platform/system/random.h"

namespace tv {

ShakeTween::ShakeTween(Node* node, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut, Random& random)
    : NodeTween(node, duration),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      random_(random) {
    setEase(Ease::Linear);
}

void ShakeTween::begin() {
    origin_ = node()->localPosition;
    // 10 jolts a second for 0.5 s make 5 jolts, thus 7 points and 6 legs. With fadeOut_ their
    // reach is 5/5, 4/5, 3/5, 2/5 and 1/5 of the strength.
    const int jolts = std::max(1, static_cast<int>(std::lround(static_cast<double>(vibrato_) * duration())));
    points_.assign(1, Vec2{});
    float angle = random_.range(0.0f, 360.0f);
    for (int i = 0; i < jolts; ++i) {
        const float reach = fadeOut_ ? strength_ * static_cast<float>(jolts - i) / static_cast<float>(jolts)
                                     : strength_;
        const float rad = angle * std::numbers::pi_v<float> / 180.0f;
        points_.push_back(Vec2{std::cos(rad), std::sin(rad)} * reach);
        angle += 180.0f + random_.range(-randomness_, randomness_);
    }
    points_.push_back(Vec2{});
}

void ShakeTween::write(const Frame& frame) {
    Node* node = this->node();
    if (!node) return;
    const auto legs = static_cast<float>(points_.size() - 1);
    // Overshooting eases are cut off here, as the path has no points beyond its ends.
    const float s = std::clamp(frame.eased, 0.0f, 1.0f) * legs;
    // At s = legs the plain index would be the last point, and i + 1 would lie outside the path.
    const auto i = std::min(static_cast<std::size_t>(s), points_.size() - 2);
    const float u = s - static_cast<float>(i);
    const Vec2 a = points_[i], b = points_[i + 1];
    node->localPosition = {origin_.x + std::lerp(a.x, b.x, u), origin_.y + std::lerp(a.y, b.y, u), origin_.z};
}

}  // namespace tv
