/*
 * Clears stray temp files out of a folder and lists its pictures by age. Both public functions
 * walk the folder through eachEntry, which reports no errors, so a missing folder simply gives an
 * empty list or nothing to remove. Sweeping selects by isTempName and listing by extension, and
 * both pass over anything that is not a regular file.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>
#include <tuple>

#include "platform/log/log.h"
#include "platform/png/png_file.h"
#include "platform/png/temp_file.h"

namespace tv {
namespace {

// One count makes times easy to compare: 1 s and 500'000'000 ns become 1'500'000'000.
std::int64_t nanoseconds(const struct statx_timestamp& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Birth time where the filesystem keeps one, else the last modification.
std::optional<std::int64_t> creationTime(const std::filesystem::path& file) {
    struct statx st {};
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &st) != 0) return std::nullopt;
    // Asking for the birth time does not guarantee it; stx_mask says which fields were really
    // filled in.
    if (st.stx_mask & STATX_BTIME) return nanoseconds(st.stx_btime);
    return nanoseconds(st.stx_mtime);
}

// Visits the entries of `folder` without throwing: an unreadable folder or entry
// ends the walk as if the folder held nothing more.
void eachEntry(const std::filesystem::path& folder, const std::function<void(const std::filesystem::directory_entry&)>& visit) {
    std::error_code ec;
    // The overloads taking `ec` replace the throwing constructor and ++, and `ec` is tested before
    // the iterator is used again.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) visit(*it);
}

}  // namespace

void sweepTempFiles(const std::filesystem::path& folder) {
    eachEntry(folder, [](const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        if (!isTempName(entry.path().filename().string()) || !entry.is_regular_file(ec)) return;
        if (std::filesystem::remove(entry.path(), ec))
            logger().log("removed stray temp file " + entry.path().string());
        else
            logger().warning("cannot remove stray temp file " + entry.path().string() + ": " + ec.message());
    });
}

std::vector<PictureFile> listPictures(const std::filesystem::path& folder) {
    std::vector<PictureFile> out;
    eachEntry(folder, [&out](const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        // A temp file "a.png.partial-12-0" has the extension ".partial-12-0", so this test drops
        // it too.
        if (entry.path().extension() != ".png" || !entry.is_regular_file(ec)) return;
        // A file whose time cannot be read, say one deleted during the walk, is left out.
        if (auto time = creationTime(entry.path()))
            out.push_back({entry.path().filename().string(), entry.path(), *time});
    });
    // Names count only when the times are equal: (5, "b") sorts before (7, "a").
    std::sort(out.begin(), out.end(),
              [](const PictureFile& a, const PictureFile& b) { return std::tie(a.time, a.name) < std::tie(b.time, b.name); });
    return out;
}

}  // namespace tv
