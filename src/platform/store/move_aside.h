#pragma once
#include <chrono>
#include <filesystem>
#include <system_error>

namespace tv {

// Renames an unusable database `store.db` with its -wal and -shm companions to
// `store.db.corrupt-<UTC yyyymmddThhmmss>` (+ "-wal", "-shm") in the same folder,
// so the set can still be opened together for a post-mortem. A name already
// taken gets a counter. Returns the new path of the main file.
std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                                std::error_code& ec);

}  // namespace tv
