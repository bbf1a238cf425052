#pragma once
#include <filesystem>
#include <optional>

namespace tv {

// Where the game keeps what it can always make again (rasterized sprites,
// synthesized clips): $XDG_CACHE_HOME/tumbleverse, else ~/.cache/tumbleverse.
// None when neither variable is set to an absolute path.
std::optional<std::filesystem::path> userCacheFolder();

}  // namespace tv
