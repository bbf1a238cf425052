#pragma once
#include <optional>
#include <string_view>

namespace tv {

// "A4" -> 440, "C#5", "Eb3"; octaves 0..8. Anything else is nullopt.
std::optional<double> noteFrequency(std::string_view name);

}  // namespace tv
