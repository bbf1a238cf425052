#pragma once
#include <array>

#include "platform/tween/node_tween.h"

namespace tv {

// The node fields that tweens move.
enum class Property { Position, LocalPosition, LocalScale, LocalEuler, GraphicColor };
using Channels = std::array<float, 4>;  // x y z, or r g b a

// Moves some channels of one property from their values at the start to the given ones.
// Channels outside the mask are read back before each write, so a tween on x and
// another on y of the same node do not undo each other.
class PropertyTween : public NodeTween {
public:
    PropertyTween(Node* node, Property property, unsigned mask, Channels value, float duration,
                  RotateMode mode = RotateMode::Fast);

protected:
    void begin() override;
    void write(const Frame& frame) override;

private:
    Property property_;
    unsigned mask_;
    Channels given_;
    Channels from_{};
    Channels to_{};
    RotateMode mode_;
    bool writable_ = true;
};

inline constexpr unsigned kMaskX = 1, kMaskY = 2, kMaskXYZ = 7, kMaskAlpha = 8, kMaskRGBA = 15;

}  // namespace tv
