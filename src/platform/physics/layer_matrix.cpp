/*
 * Keeps one 32-bit mask per layer and writes each pair on both sides, so collide reads just one:
 * set(3, 5, false) clears bit 5 of mask 3 and bit 3 of mask 5.
 */
#include "platform/physics/layer_matrix.h"

namespace tv {

LayerMatrix::LayerMatrix() { masks_.fill(~std::uint32_t{0}); }

bool LayerMatrix::set(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return false;
    auto& ma = masks_[static_cast<std::size_t>(a)];
    auto& mb = masks_[static_cast<std::size_t>(b)];
    if (collide) {
        ma |= bit(b);
        mb |= bit(a);
    } else {
        ma &= ~bit(b);
        mb &= ~bit(a);
    }
    return true;
}

bool LayerMatrix::collide(int a, int b) const {
    return valid(a) && valid(b) && (maskFor(a) & bit(b)) != 0;
}

}  // namespace tv
