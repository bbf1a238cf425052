#include "platform/content/content_folder.h"

#include <system_error>
#include <vector>

namespace tv {

namespace {

bool holdsScene(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scene.json", ec);
}

}  // namespace

std::optional<std::filesystem::path> findContentFolder(const std::optional<std::filesystem::path>& override,
                                                       const std::filesystem::path& executable,
                                                       const std::filesystem::path& compiledSourceContent) {
    if (override) {
        if (holdsScene(*override)) return override->lexically_normal();
        return std::nullopt;
    }
    const auto exeDir = executable.parent_path();
    const std::vector<std::filesystem::path> candidates{
        exeDir / "content",
        exeDir / ".." / "share" / "tumbleverse" / "content",
        compiledSourceContent,
        std::filesystem::path("content"),
    };
    // Normalized first: "bin/.." must not depend on bin existing.
    for (const auto& dir : candidates)
        if (!dir.empty() && holdsScene(dir.lexically_normal())) return dir.lexically_normal();
    return std::nullopt;
}

}  // namespace tv
