#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"

// Header-only so that every module reading content files (localization too) shares
// one way of parsing and of naming places in a document.
namespace tv {

using Json = nlohmann::json;

// How deeply objects and arrays may nest in a content file. Real content stays
// well under it; the readers that walk a document recurse, so it is a hard limit.
constexpr std::size_t kMaxJsonDepth = 256;

// One step of a JSON pointer ("/children/2"), with "~" and "/" escaped.
inline std::string jsonPathChild(const std::string& path, std::string_view key) {
    std::string out = path;
    out += '/';
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

inline std::string jsonPathChild(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

// A SAX pass that takes every value in its stride; what a subclass learns from
// parse_error is the only thing it is run for.
class JsonErrorSax : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
};

namespace detail {

// Only asked when the quiet parse failed: collects nlohmann's own wording, which
// carries the line and column, without an exception ever being thrown.
class ParseErrorSax final : public JsonErrorSax {
public:
    std::string message = "malformed JSON";

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string_view what = ex.what();
        // Drop the "[json.exception.parse_error.101] " prefix.
        if (const auto cut = what.find("] "); cut != std::string_view::npos) what.remove_prefix(cut + 2);
        message = "malformed JSON: " + std::string(what);
        return false;
    }
};

// One pass over the text before it becomes a document: nlohmann keeps the last of
// two equal keys without a word, and content must not lose a value that way; and
// nesting deeper than kMaxJsonDepth is refused before a document that deep (or a
// reader walking it) can eat the stack or the memory. Only the open levels are
// kept, and a JSON pointer is built only for the error it reports.
class ContentShapeSax final : public JsonErrorSax {
public:
    std::string errorPath;
    std::string errorMessage;  // empty while the text is fine

    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        Level& level = levels_.back();
        level.key = k;
        if (!level.keys.insert(k).second) return fail("duplicate key (each key may be given once)");
        return true;
    }
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Level {
        bool object;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    bool open(bool object) {
        if (levels_.size() >= kMaxJsonDepth)
            return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        levels_.push_back(Level{object, 0, {}, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return value();
    }
    bool value() {
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
        return true;
    }
    // The pointer names the key just read, or the value about to open.
    bool fail(std::string message) {
        errorMessage = std::move(message);
        for (const Level& level : levels_)
            errorPath = level.object ? jsonPathChild(errorPath, level.key) : jsonPathChild(errorPath, level.index);
        return false;
    }

    std::vector<Level> levels_;
};

}  // namespace detail

// A duplicate key or nesting past kMaxJsonDepth in well-formed JSON, with the
// pointer to it; nothing for a document that is fine or merely malformed.
inline std::optional<ContentError> checkJsonShape(std::string_view text, const std::string& fileName) {
    detail::ContentShapeSax shape;
    if (Json::sax_parse(text, &shape) || shape.errorMessage.empty()) return std::nullopt;
    return ContentError{fileName, shape.errorPath, shape.errorMessage};
}

// Parses a content file; a malformed one gives nlohmann's message with line and column.
inline std::variant<Json, ContentError> parseJsonDocument(std::string_view text, const std::string& fileName) {
    detail::ContentShapeSax shape;
    if (!Json::sax_parse(text, &shape)) {
        if (!shape.errorMessage.empty()) return ContentError{fileName, shape.errorPath, shape.errorMessage};
        detail::ParseErrorSax sax;
        Json::sax_parse(text, &sax);
        return ContentError{fileName, "", sax.message};
    }
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return ContentError{fileName, "", "malformed JSON"};
    return doc;
}

}  // namespace tv
