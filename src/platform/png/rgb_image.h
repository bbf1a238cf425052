#pragma once
#include <cstdint>
#include <vector>

namespace tv {

// 24-bit RGB pixels, rows top-down, no padding: what a screen capture reads and
// what a death picture stores.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::uint8_t* at(int x, int y) { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
    const std::uint8_t* at(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
};

}  // namespace tv
