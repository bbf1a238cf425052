#pragma once
#include <vector>

#include "platform/scene/math.h"
#include "platform/tween/node_tween.h"

namespace tv {

class Random;

// Jolts the local position around where it was at the start: `vibrato` times a
// second to a random side, about opposite the last one give or take `randomness`
// degrees, and back to the start at the end. With fadeOut the reach falls to 0.
class ShakeTween : public NodeTween {
public:
    ShakeTween(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut,
               Random& random);

protected:
    void begin() override;
    void write(const Frame& frame) override;

private:
    float strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Random& random_;
    Vec3 origin_;
    std::vector<Vec2> points_;  // offsets, the first and last are the start itself
};

}  // namespace tv
