#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tv {

// The content folder to load: `override` when given (it must hold scene.json);
// else the first holding scene.json of <exe dir>/content,
// <exe dir>/../share/tumbleverse/content, `compiledSourceContent` (the source
// tree's folder, baked in at build time) and ./content.
std::optional<std::filesystem::path> findContentFolder(const std::optional<std::filesystem::path>& override,
                                                       const std::filesystem::path& executable,
                                                       const std::filesystem::path& compiledSourceContent);

// The files of one kind of data in a content folder, relative to it: "STEM.json"
// when present, then "STEM/*.json" in name order, so that each area of the game
// can keep its phrases, sprites and sounds in a file of its own.
std::vector<std::filesystem::path> contentParts(const std::filesystem::path& dir, std::string_view stem);

}  // namespace tv
