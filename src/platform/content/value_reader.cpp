/*
 * Converts JSON values to C++ types, checking kind, size and range first. An empty result means
 * success, so a caller can test the result directly as "failed". Each reader writes its output
 * only after the whole value has passed, which leaves a preset default intact on failure. List and
 * map readers also say which element was wrong.
 */
#include "platform/content/value_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tv {

namespace {

ValueResult fail(std::string message, std::string at = {}) { return ValueError{std::move(at), std::move(message)}; }

// A JSON number that fits a float; 1e300 would silently turn into infinity.
bool toFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// `out` needs room for maxCount floats. Entries beyond the JSON array's size keep what the caller
// put there, which is how optional components get their defaults. On failure the earlier entries
// may already be overwritten, so callers pass a scratch array.
bool toFloats(const Json& j, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!toFloat(j[i], out[i])) return false;
    return true;
}

constexpr const char* kColorExpected =
    "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers from 0 to 1";

bool hexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Each pass takes two digits after the '#': three passes for 7 characters, four for 9.
    // "#ff8000" gives 255, 128 and 0, so about 1, 0.502 and 0, and alpha keeps its preset 1.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const char* first = s.data() + 1 + i * 2;
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
        // Parsing stops at the first character that is not a hex digit, so "1g" would pass as 1
        // without the check on the end pointer.
        if (ec != std::errc() || ptr != first + 2) return false;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

ValueResult readBool(const Json& j, bool& out) {
    if (!j.is_boolean()) return fail("expected true or false");
    out = j.get<bool>();
    return {};
}

ValueResult readInt(const Json& j, int& out) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and seem to fit. A number written as 2.0 is stored as floating point
    // and is refused.
    const bool fits = (j.is_number_unsigned() && j.get<std::uint64_t>() <= std::numeric_limits<int>::max()) ||
                      (j.is_number_integer() && !j.is_number_unsigned() &&
                       j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                       j.get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) return fail("expected a whole number");
    out = j.get<int>();
    return {};
}

ValueResult readLayer(const Json& j, int& out) {
    constexpr int kLayerCount = 32;
    // Read into a local first, so a whole number outside the range, such as 32, never reaches
    // `out`.
    int layer = 0;
    if (readInt(j, layer) || layer < 0 || layer >= kLayerCount) return fail("expected a layer number from 0 to 31");
    out = layer;
    return {};
}

ValueResult readFloat(const Json& j, float& out) {
    if (!toFloat(j, out)) return fail("expected a number");
    return {};
}

ValueResult readString(const Json& j, std::string& out) {
    if (!j.is_string()) return fail("expected a string");
    out = j.get<std::string>();
    return {};
}

ValueResult readVec2(const Json& j, Vec2& out) {
    float v[2];
    if (!toFloats(j, 2, 2, v)) return fail("expected an array of 2 numbers");
    out = {v[0], v[1]};
    return {};
}

ValueResult readVec3(const Json& j, Vec3& out, float zDefault) {
    // With zDefault 5, [1, 2] gives (1, 2, 5).
    float v[3] = {0, 0, zDefault};
    if (!toFloats(j, 2, 3, v)) return fail("expected an array of 2 or 3 numbers");
    out = {v[0], v[1], v[2]};
    return {};
}

ValueResult readColor(const Json& j, Color& out) {
    if (j.is_string()) {
        if (!hexColor(j.get_ref<const std::string&>(), out)) return fail(kColorExpected);
        return {};
    }
    // Alpha is preset to 1 for a three-number array. Channels outside 0 to 1 are refused, not
    // clamped, so [255, 0, 0] is an error.
    float v[4] = {1, 1, 1, 1};
    if (!toFloats(j, 3, 4, v)) return fail(kColorExpected);
    for (float c : v)
        if (c < 0 || c > 1) return fail(kColorExpected);
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

ValueResult readStringList(const Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return fail("expected an array of strings");
    std::vector<std::string> list;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The position is relative to the list: a bad third element is reported at "/2".
        if (!j[i].is_string()) return fail("expected a string", "/" + std::to_string(i));
        list.push_back(j[i].get<std::string>());
    }
    out = std::move(list);
    return {};
}

ValueResult readFloatList(const Json& j, std::vector<float>& out) {
    if (!j.is_array()) return fail("expected an array of numbers");
    // Sized up front so that each number is converted straight into its place.
    std::vector<float> list(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!toFloat(j[i], list[i])) return fail("expected a number", "/" + std::to_string(i));
    out = std::move(list);
    return {};
}

ValueResult readStringMap(const Json& j, std::map<std::string, std::string>& out) {
    if (!j.is_object()) return fail("expected an object of strings");
    std::map<std::string, std::string> map;
    for (const auto& [key, value] : j.items()) {
        // The key becomes the error's path inside the object, as the index does for lists.
        if (!value.is_string()) return fail("expected a string", jsonPathChild("", key));
        map[key] = value.get<std::string>();
    }
    out = std::move(map);
    return {};
}

}  // namespace tv
