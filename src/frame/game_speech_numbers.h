#pragma once
#include <charconv>
#include <string>

namespace tv {

// Seconds in log lines read as the shortest form that gives the float back: 1.3, not 1.300000.
inline std::string secondsText(float seconds) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(seconds);
}

}  // namespace tv
