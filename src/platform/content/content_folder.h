#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"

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

// Which part gave each name, so that a name given by two parts is an error
// instead of one area's text or sound silently replacing another's.
class PartNames {
public:
    // Takes the names of the document's top object, or of its `member` object.
    // Text that does not parse passes: the part's own loader reports it.
    std::optional<ContentError> add(const std::string& text, const std::string& file, std::string_view member);
    // The same in two steps, so the parsing can run on another thread.
    static std::vector<std::string> namesIn(const std::string& text, const std::string& file, std::string_view member);
    std::optional<ContentError> add(const std::vector<std::string>& names, const std::string& file,
                                    std::string_view member);

private:
    std::map<std::string, std::string, std::less<>> owner_;
};

}  // namespace tv
