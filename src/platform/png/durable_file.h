#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv {

// temp file in the same folder -> write -> fflush + fsync -> rename into place ->
// fsync the folder. On failure the temp file is gone and the target untouched.
bool writeFileDurably(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file, std::string& error);

}  // namespace tv
