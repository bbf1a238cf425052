/*
 * Adds the offset to a base in whole seconds, pinned or read from the system, and splits the sum
 * into local calendar fields.
 */
#include "platform/system/wall_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace tv {

std::int64_t WallClock::now() const {
    const std::int64_t base = pinned_ ? base_
                                      : std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count();
    // Rounds down rather than towards zero, so an offset of -0.5 counts as -1.
    return base + static_cast<std::int64_t>(std::floor(offset_));
}

LocalTime WallClock::local() const {
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

}  // namespace tv
