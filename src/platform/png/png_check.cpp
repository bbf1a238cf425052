#include <zlib.h>

#include <array>
#include <cstring>

#include "platform/png/durable_file.h"
#include "platform/png/png_file.h"

namespace tv {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type, CRC
constexpr std::uint32_t kIhdrLength = 13;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

// Every chunk's CRC covers its type and data, so a cut, a stray byte or a file
// that is something else fails here; only the image data is left uninflated.
bool pngFileIntact(const std::filesystem::path& file) {
    std::string why;
    const auto bytes = readWholeFile(file, why);
    if (!bytes || bytes->size() < kSignature.size() ||
        std::memcmp(bytes->data(), kSignature.data(), kSignature.size()) != 0)
        return false;
    const std::uint8_t* p = bytes->data() + kSignature.size();
    std::size_t left = bytes->size() - kSignature.size();
    bool first = true, image = false;
    while (left >= kChunkFrame) {
        const std::uint32_t length = bigEndian(p);
        if (length > left - kChunkFrame) return false;
        const std::uint8_t* type = p + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(4 + length));
        if (crc != bigEndian(type + 4 + length)) return false;
        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (first != is("IHDR") || (first && length != kIhdrLength)) return false;
        first = false;
        image = image || is("IDAT");
        if (is("IEND")) return image && left == kChunkFrame + length;
        p += kChunkFrame + length;
        left -= kChunkFrame + length;
    }
    return false;
}

}  // namespace tv
