#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace tv {

// FNV-1a over everything fed in: a cache key for a definition. Not for security,
// only to tell definitions apart; every entry also keeps its key to check.
class ContentHash {
public:
    ContentHash& bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
        return *this;
    }
    ContentHash& text(std::string_view s) {
        add(static_cast<std::uint64_t>(s.size()));
        return bytes(s.data(), s.size());
    }
    template <typename T>
    ContentHash& add(T v) {
        static_assert(std::is_arithmetic_v<T>);
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        return bytes(raw, sizeof(T));
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace tv
