#pragma once
#include <array>
#include <cstdint>

namespace tv {

// Which of the 32 layers touch which; symmetric, everything touches by default.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;
    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }
    static std::uint32_t bit(int layer) { return std::uint32_t{1} << layer; }

    LayerMatrix();
    // False (and nothing changes) when a layer is out of range.
    bool set(int a, int b, bool collide);
    bool collide(int a, int b) const;
    std::uint32_t maskFor(int layer) const { return masks_[static_cast<std::size_t>(layer)]; }

private:
    std::array<std::uint32_t, kLayers> masks_;
};

}  // namespace tv
