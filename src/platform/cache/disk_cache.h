#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv {

// Bytes kept in files of one folder, one file per key, compressed and checked:
// an entry is used only when its header names the same key and shape and its
// bytes match their checksum. Anything else (a torn file, another version's
// entry, a collision) reads as absent, and the next write replaces it.
// Writes go through a temp file renamed into place, so readers in other
// threads or processes see a whole entry or none. Safe to use from any thread.
class DiskCache {
public:
    explicit DiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // `shape` is what the caller also checks the bytes against (e.g. width, height).
    std::optional<std::vector<std::uint8_t>> read(std::uint64_t key, std::uint64_t shape) const;
    // False when the entry cannot be written (full disk, read-only home): the
    // cache is then only slower, never wrong.
    bool write(std::uint64_t key, std::uint64_t shape, std::span<const std::uint8_t> bytes) const;

    std::filesystem::path fileFor(std::uint64_t key) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace tv
