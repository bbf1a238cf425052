// Any bytes as a store file (and, past a marker, as its log), opened as the game
// opens it, every record read, one written, then opened again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/store/store.h"

namespace {

// Set once by the initializer and reused for every input; the process id in its name keeps
// parallel fuzzers apart.
std::filesystem::path folder;

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the store opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tv::logger().setSink(nullptr);
    folder = std::filesystem::temp_directory_path() / ("tv-fuzz-store-" + std::to_string(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Files left by the previous input would change what this one does, and a failure could not be
    // repeated from its input alone.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kLogMarker = "\n--wal--\n";
    const auto cut = bytes.find(kLogMarker);
    const auto file = folder / "store.db";
    // Without a marker, cut is npos and the whole input becomes the store file. With one, "ab",
    // the marker and "cd" put "ab" in store.db and "cd" in store.db-wal.
    writeBytes(file, bytes.substr(0, cut));
    if (cut != std::string_view::npos) writeBytes(file.string() + "-wal", bytes.substr(cut + kLogMarker.size()));
    {
        // The scope closes this store before the file is opened a second time below.
        auto store = tv::Store::open(file);
        for (const auto& key : store->keys()) {
            (void)store->getString(key, "");
            (void)store->getInt(key, 0);
        }
        store->setInt("levelNo", 1);
    }
    (void)tv::Store::open(file)->getInt("levelNo", 0);
    return 0;
}
