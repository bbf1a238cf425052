/*
 * Finds character borders by telling continuation bytes from first bytes, so nothing has to be
 * decoded.
 */
#include "platform/input/utf8.h"

#include <algorithm>

namespace tv {

namespace {
// Continuation bytes start with the bits 10: 0xA9 & 0xC0 is 0x80, while 'a' gives 0x40.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t utf8Length(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

std::string_view utf8Prefix(std::string_view s, std::size_t chars) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (continuation(s[i])) continue;
        // This is the first byte after the wanted characters, so the last of them stays whole.
        if (seen == chars) return s.substr(0, i);
        ++seen;
    }
    return s;
}

void utf8PopBack(std::string& s) {
    while (!s.empty() && continuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace tv
