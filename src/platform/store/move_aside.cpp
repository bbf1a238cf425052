/*
 * Picks a free name built from the UTC time, then renames the database file and its companions to
 * it one after another. The name is settled before the first rename, so all of them share one
 * stem, which SQLite needs to pair a log with its database.
 */
#include "platform/store/move_aside.h"

#include <array>
#include <ctime>
#include <string>

namespace tv {
namespace {

constexpr std::array<const char*, 2> kCompanions = {"-wal", "-shm"};

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// A leftover companion alone makes a name taken, since it would otherwise be paired with the wrong
// database file.
bool taken(const std::filesystem::path& base) {
    std::error_code ec;
    if (std::filesystem::exists(base, ec)) return true;
    for (const char* suffix : kCompanions)
        if (std::filesystem::exists(base.string() + suffix, ec)) return true;
    return false;
}

std::filesystem::path freeName(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + ".corrupt-" + utcStamp(now);
    std::filesystem::path candidate = base;
    // The first try has no counter, so a second file set aside within the same second ends in
    // "-2", the next in "-3".
    for (int n = 2; taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                                std::error_code& ec) {
    const std::filesystem::path target = freeName(file, now);
    ec.clear();
    std::filesystem::rename(file, target, ec);
    if (ec) return target;
    for (const char* suffix : kCompanions) {
        const std::filesystem::path companion = file.string() + suffix;
        std::error_code missing;
        if (!std::filesystem::exists(companion, missing)) continue;
        std::filesystem::rename(companion, target.string() + suffix, ec);
        if (ec) return target;
    }
    return target;
}

}  // namespace tv
