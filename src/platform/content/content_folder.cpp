/*
 * Finds the folder that holds the game's content and lists the JSON files that together make up
 * one kind of it. A folder counts only if it has a scene.json. PartNames then collects the names
 * given in each part and reports a name that appears twice, remembering across calls which file
 * gave it first.
 */
#include "platform/content/content_folder.h"

#include <algorithm>
#include <variant>
#include <string>
#include <system_error>
#include <vector>

#include "platform/content/json_document.h"

namespace tv {

namespace {

// The error_code form makes a missing or unreadable folder count as false where the other form
// would throw.
bool holdsScene(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scene.json", ec);
}

}  // namespace

std::optional<std::filesystem::path> findContentFolder(const std::optional<std::filesystem::path>& override,
                                                       const std::filesystem::path& executable,
                                                       const std::filesystem::path& compiledSourceContent) {
    // An override without a scene gives nothing and does not fall back to the candidates, so a
    // mistyped folder is not silently replaced by another.
    if (override) {
        if (holdsScene(*override)) return override->lexically_normal();
        return std::nullopt;
    }
    const auto exeDir = executable.parent_path();
    // In order of preference: the first folder with a scene wins. The last one depends on the
    // current directory.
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

std::vector<std::filesystem::path> contentParts(const std::filesystem::path& dir, std::string_view stem) {
    namespace fs = std::filesystem;
    std::vector<fs::path> parts;
    const std::string name(stem);
    std::error_code ec;
    // The single file comes before the folder's files: for "sounds", sounds.json, then
    // sounds/a.json, then sounds/b.json. The paths are relative to `dir`.
    if (fs::is_regular_file(dir / (name + ".json"), ec)) parts.emplace_back(name + ".json");
    std::vector<fs::path> more;
    // A missing folder sets `ec`, so the loop ends at once and adds nothing.
    for (fs::directory_iterator it(dir / name, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) more.push_back(fs::path(name) / it->path().filename());
    }
    // Directory order is unspecified; sorting gives the same order of parts on every machine.
    std::sort(more.begin(), more.end());
    parts.insert(parts.end(), more.begin(), more.end());
    return parts;
}

std::optional<ContentError> PartNames::add(const std::string& text, const std::string& file, std::string_view member) {
    return add(namesIn(text, file, member), file, member);
}

std::vector<std::string> PartNames::namesIn(const std::string& text, const std::string& file, std::string_view member) {
    auto doc = parseJsonDocument(text, file);
    // Null when the text did not parse. Such a file yields no names and no error here, just like
    // one whose member is absent or not an object.
    const Json* names = std::get_if<Json>(&doc);
    if (names && !member.empty() && names->is_object()) {
        const auto it = names->find(member);
        names = it == names->end() ? nullptr : &*it;
    }
    std::vector<std::string> out;
    if (!names || !names->is_object()) return out;
    for (const auto& [name, value] : names->items()) out.push_back(name);
    return out;
}

std::optional<ContentError> PartNames::add(const std::vector<std::string>& names, const std::string& file,
                                           std::string_view member) {
    const std::string at = member.empty() ? "" : jsonPathChild("", member);
    for (const auto& name : names) {
        // try_emplace leaves an existing owner in place, so the message names the earlier file.
        // Names added before a clash stay recorded, and adding the same file twice clashes with
        // itself.
        const auto [it, fresh] = owner_.try_emplace(name, file);
        if (!fresh) return ContentError{file, jsonPathChild(at, name), "\"" + name + "\" is already given in " + it->second};
    }
    return std::nullopt;
}

}  // namespace tv
