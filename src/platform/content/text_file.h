#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tv {

// The whole file as bytes; none when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::filesystem::path& file);

}  // namespace tv
