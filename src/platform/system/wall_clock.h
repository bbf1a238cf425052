#pragma once
#include <cstdint>

namespace tv {

struct LocalTime {
    int year, month, day;      // month 1..12
    int hour, minute, second;  // 24-hour clock
    int weekday;               // 0 = Sunday
};

// The time of day. It reads the system clock plus an offset that tests move
// forward; a pinned clock (headless runs) starts at a fixed instant and moves
// only with the offset and the game time it is told about.
class WallClock {
public:
    // Seconds since the epoch, UTC.
    std::int64_t now() const;
    LocalTime local() const;
    void advance(double seconds) { offset_ += seconds; }
    void pin(std::int64_t epochSeconds) {
        pinned_ = true;
        base_ = epochSeconds;
    }
    bool pinned() const { return pinned_; }

private:
    bool pinned_ = false;
    std::int64_t base_ = 0;
    double offset_ = 0;
};

}  // namespace tv
