#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// "a, b, c" for messages that list what would have been accepted.
inline std::string joinNames(const std::vector<std::string>& names, std::string_view separator = ", ") {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += separator;
        out += n;
    }
    return out;
}

}  // namespace tv
