#pragma once
#include "platform/scene/math.h"
#include "platform/tween/node_tween.h"

namespace tv {

// A move to a world position in `jumps` hops: x and z follow the ease, y adds arcs
// of height `power` on top of its eased way, and every hop lands on that way.
class JumpTween : public NodeTween {
public:
    JumpTween(Node* node, Vec3 world, float power, int jumps, float duration);

protected:
    void begin() override;
    void write(const Frame& frame) override;

private:
    Vec3 given_;
    float power_;
    int jumps_;
    Vec3 from_, to_;
};

}  // namespace tv
