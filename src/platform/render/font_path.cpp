/*
 * Picks a font file in order of preference: a given override, the preferred path, then a search by
 * name under the root. Filesystem errors are taken as error codes, not thrown, and count as a
 * missing file or the end of the search.
 */
#include "platform/render/font_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tv {
namespace fs = std::filesystem;
namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<std::string> searchTree(const FontSearch& search) {
    std::error_code ec;
    std::vector<fs::path> found;
    // An error ends the walk early, but matches gathered up to then still count.
    for (fs::recursive_directory_iterator it(search.root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // The stem is only a prefix and the extension is not looked at; isFile keeps out folders
        // named alike.
        if (it->path().filename().string().starts_with(search.stem) && isFile(it->path()))
            found.push_back(it->path());
    }
    if (found.empty()) return std::nullopt;
    // Directory order is not stable between machines; the choice should be.
    return std::min_element(found.begin(), found.end())->string();
}

}  // namespace

std::optional<std::string> findFont(const std::optional<std::string>& override, std::string* whyNot,
                                    const FontSearch& search) {
    if (override) {
        // A bad override fails outright, so the caller learns of it instead of getting some other
        // font.
        if (isFile(*override)) return override;
        if (whyNot) *whyNot = "font file not found: " + *override;
        return std::nullopt;
    }
    if (isFile(search.preferred)) return search.preferred;
    if (auto found = searchTree(search)) return found;
    if (whyNot)
        *whyNot = "no font found: looked for " + search.preferred + " and " + search.stem + "* under " + search.root +
                  "; install fonts-wqy-microhei or pass --font FILE";
    return std::nullopt;
}

}  // namespace tv
