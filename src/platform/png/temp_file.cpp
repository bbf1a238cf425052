/*
 * Builds temp file names and recognises them again, so that the two functions must change
 * together.
 */
#include "platform/png/temp_file.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace tv {
namespace {

constexpr std::string_view kMarker = ".partial-";

}  // namespace

std::filesystem::path tempPathFor(const std::filesystem::path& target) {
    // The counter separates calls within one process, on whatever thread, and the process id
    // separates processes running at once.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path out = target;
    out += std::string(kMarker) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return out;
}

bool isTempName(std::string_view fileName) {
    const auto at = fileName.rfind(kMarker);
    if (at == std::string_view::npos || at == 0) return false;
    const auto tail = fileName.substr(at + kMarker.size());
    // For "a.png.partial-12-0" the tail is "12-0" with its dash at 2. "-0" and "12-" lack a
    // number, and "12-0-1" fails below on its second dash.
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (i != dash && (tail[i] < '0' || tail[i] > '9')) return false;
    return true;
}

}  // namespace tv
