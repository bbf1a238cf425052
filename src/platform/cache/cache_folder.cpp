#include "platform/cache/cache_folder.h"

#include <cstdlib>

namespace tv {
namespace {

std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

}  // namespace

std::optional<std::filesystem::path> userCacheFolder() {
    // The XDG rules: a relative XDG_CACHE_HOME is invalid and ignored.
    if (auto xdg = absoluteEnv("XDG_CACHE_HOME")) return *xdg / "tumbleverse";
    if (auto home = absoluteEnv("HOME")) return *home / ".cache" / "tumbleverse";
    return std::nullopt;
}

}  // namespace tv
