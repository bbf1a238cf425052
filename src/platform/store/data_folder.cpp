/*
 * Picks the folder for saved data, the caller's choice or else the per-user one from SDL, and
 * makes sure it exists. Failures come back as a message beside an empty path.
 */
#include "platform/store/data_folder.h"

#include <SDL.h>

#include <memory>
#include <system_error>

namespace tv {
namespace {

DataFolder madeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is no error here, and the error_code form reports failures
    // without throwing.
    std::filesystem::create_directories(folder, ec);
    if (ec) return {{}, "cannot make data folder " + folder.string() + ": " + ec.message()};
    if (!std::filesystem::is_directory(folder, ec))
        return {{}, "data folder " + folder.string() + " exists but is not a folder"};
    return {folder, {}};
}

}  // namespace

DataFolder dataFolder(const std::optional<std::filesystem::path>& override) {
    if (override) return madeFolder(*override);
    // SDL allocates this string, so it must be released with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("Tumbleverse", "tumbleverse"), &SDL_free);
    if (!pref) return {{}, std::string("no per-user data folder: ") + SDL_GetError()};
    std::filesystem::path folder(pref.get());
    // SDL ends the path with a separator; drop it so joined names print cleanly.
    if (!folder.has_filename()) folder = folder.parent_path();
    return madeFolder(folder);
}

}  // namespace tv
