#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

// Counts and cuts UTF-8 text by characters (code points), never inside one.
std::size_t utf8Length(std::string_view s);
// The first `chars` characters of s (all of it when shorter).
std::string_view utf8Prefix(std::string_view s, std::size_t chars);
// Removes the last character; an empty string stays empty.
void utf8PopBack(std::string& s);

}  // namespace tv
