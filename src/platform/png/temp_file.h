#pragma once
#include <filesystem>
#include <string_view>

namespace tv {

// Temp files are "<target name>.partial-<pid>-<n>": never "*.png", and easy to
// tell apart when sweeping.
std::filesystem::path tempPathFor(const std::filesystem::path& target);
bool isTempName(std::string_view fileName);

}  // namespace tv
