#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tv {

// Where the store and the death pictures live. On failure `path` is empty and
// `error` says which folder could not be made and why.
struct DataFolder {
    std::filesystem::path path;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// The override (made with its parents if absent) or the user's per-application
// folder from SDL.
DataFolder dataFolder(const std::optional<std::filesystem::path>& override);

}  // namespace tv
