/*
 * Keeps each entry as one file: a fixed header followed by the zlib-compressed bytes. Writing
 * packs the bytes, puts them in a temp file and renames that to the key's name. Reading goes the
 * other way and gives nothing at the first check that fails. The objects hold only the folder; the
 * one thing writers share is a process-wide counter for temp names.
 */
#include "platform/cache/disk_cache.h"

#include <unistd.h>
#include <zlib.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace tv {
namespace {

// Every entry begins with these bytes. Changing them makes all existing entries read as absent,
// which a new header layout would need.
constexpr std::array<char, 8> kMagic{'T', 'V', 'C', 'A', 'C', 'H', 'E', '1'};
// A header claiming more than this is damage, not a sprite or a clip.
constexpr std::uint64_t kMaxBytes = 256ull << 20;

// Written and read as raw memory, so field order, sizes and byte order are part of the file
// format. The last field brings the size to 48 bytes, a multiple of 8, leaving no padding at the
// end.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint64_t shape;
    std::uint64_t rawSize;
    std::uint64_t packedSize;
    std::uint32_t crc;
    std::uint32_t unused;
};

std::uint32_t checksum(const std::uint8_t* data, std::size_t n) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib's length is 32-bit; entries stay far below that.
    return static_cast<std::uint32_t>(crc32(crc, data, static_cast<uInt>(n)));
}

}  // namespace

std::filesystem::path DiskCache::fileFor(std::uint64_t key) const {
    // Room for 16 hex digits, ".bin" and the closing null, 21 characters in all.
    char name[24];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return folder_ / name;
}

std::optional<std::vector<std::uint8_t>> DiskCache::read(std::uint64_t key, std::uint64_t shape) const {
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // The sizes are tested before any buffer is allocated from them, so a damaged header cannot
    // ask for an enormous one.
    if (h.magic != kMagic || h.key != key || h.shape != shape || h.rawSize > kMaxBytes ||
        h.packedSize > compressBound(static_cast<uLong>(h.rawSize)))
        return std::nullopt;
    std::vector<std::uint8_t> packed(h.packedSize);
    if (!in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size())))
        return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // longer than it says
    std::vector<std::uint8_t> raw(h.rawSize);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the room available and comes back as the bytes produced, so a short
    // result is refused too. The checksum covers the unpacked bytes.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size() || checksum(raw.data(), raw.size()) != h.crc)
        return std::nullopt;
    return raw;
}

bool DiskCache::write(std::uint64_t key, std::uint64_t shape, std::span<const std::uint8_t> bytes) const {
    if (bytes.size() > kMaxBytes) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return false;
    // The worst case for this input, so packing cannot run out of room. compress2 then lowers it
    // to the size really used, which is what the header and the file get.
    uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // The fastest level: sprites are flat colours and clear canvas, and the entry
    // is read far more often than written.
    if (compress2(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size()), 1) != Z_OK) return false;
    Header h{kMagic, key, shape, bytes.size(), packedSize, checksum(bytes.data(), bytes.size()), 0};

    // The process id keeps processes apart and the counter keeps threads apart, so two writers of
    // one key never share a temp file.
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path target = fileFor(key);
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packedSize));
        // Flushing brings out a failure still hidden in the buffer, such as a full disk, before
        // the file can replace a good entry.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The stream is closed by now, and the temp file lies in the target's own folder, so the
    // rename stays within one file system.
    std::filesystem::rename(temp, target, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace tv
