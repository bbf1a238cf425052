#pragma once
#include <filesystem>
#include <optional>

namespace tv {

// The content folder to load: `override` when given (it must hold scene.json);
// else the first holding scene.json of <exe dir>/content,
// <exe dir>/../share/tumbleverse/content, `compiledSourceContent` (the source
// tree's folder, baked in at build time) and ./content.
std::optional<std::filesystem::path> findContentFolder(const std::optional<std::filesystem::path>& override,
                                                       const std::filesystem::path& executable,
                                                       const std::filesystem::path& compiledSourceContent);

}  // namespace tv
