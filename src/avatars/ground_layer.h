#pragma once
#include <cstdint>

namespace tv {

// The layer named "ground": the walls and floors the men's probes read. The
// figure's own ground is layer 8; the men never look at it.
inline constexpr int kGroundLayer = 9;
inline constexpr std::uint32_t kGroundMask = 1u << kGroundLayer;

}  // namespace tv
