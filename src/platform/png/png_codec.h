#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/png/rgb_image.h"

namespace tv {

// PNG bytes of an 8-bit RGB picture; nullopt and `error` for a malformed image.
std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& image, std::string* error = nullptr);

// Any PNG libpng understands (palette, gray, alpha, 16-bit) as 8-bit RGB; alpha is
// composited onto black.
std::optional<RgbImage> decodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace tv
