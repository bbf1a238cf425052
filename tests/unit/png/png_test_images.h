/*
 * Builds the repeatable picture that the PNG tests write and compare; the same size gives the same
 * pixels on every call.
 */
#pragma once
#include <cstdint>

#include "platform/png/rgb_image.h"

// A picture with gradients, edges and noise, like a capture of the screen.
inline tv::RgbImage patternImage(int width, int height) {
    tv::RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            auto* p = image.at(x, y);
            const bool inBox = x > width / 3 && x < width / 2 && y > height / 4 && y < height / 2;
            p[0] = inBox ? 230 : static_cast<std::uint8_t>(x * 255 / width);
            p[1] = inBox ? 40 : static_cast<std::uint8_t>(y * 255 / height);
            // The top four bits give 0 to 15, so blue stays within 90 to 105.
            p[2] = static_cast<std::uint8_t>(90 + (noise >> 28));
        }
    return image;
}
