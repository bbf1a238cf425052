/*
 * Reads a file through stream iterators in binary mode, so line endings stay untranslated; an
 * empty file gives an empty string.
 */
#include "platform/content/text_file.h"

#include <fstream>
#include <iterator>

namespace tv {

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return text;
}

}  // namespace tv
