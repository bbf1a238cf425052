#pragma once
#include <functional>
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

// nlohmann keeps the last of two equal keys without a word; content must not lose
// a value that way, so the parse callback watches for them.
class DuplicateKeyWatch {
public:
    std::string duplicatePath;  // empty while none was seen

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            frames_.push_back({event == E::object_start, nextPath(), 0, {}, {}});
            break;
        case E::key:
            if (frames_.empty() || !parsed.is_string()) break;
            frames_.back().key = parsed.get<std::string>();
            if (!frames_.back().keys.insert(frames_.back().key).second && duplicatePath.empty())
                duplicatePath = jsonPathChild(frames_.back().path, frames_.back().key);
            break;
        case E::object_end:
        case E::array_end:
            if (!frames_.empty()) frames_.pop_back();
            countElement();
            break;
        case E::value:
            countElement();
            break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::string path;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };
    std::string nextPath() const {
        if (frames_.empty()) return {};
        const Frame& f = frames_.back();
        return f.object ? jsonPathChild(f.path, f.key) : jsonPathChild(f.path, f.index);
    }
    void countElement() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

}  // namespace detail

// Parses a content file; a malformed one gives nlohmann's message with line and column.
inline std::variant<Json, ContentError> parseJsonDocument(const std::string& text, const std::string& fileName) {
    detail::DuplicateKeyWatch watch;
    Json doc = Json::parse(text, std::ref(watch), false);
    if (doc.is_discarded()) {
        detail::ParseErrorSax sax;
        Json::sax_parse(text, &sax);
        return ContentError{fileName, "", sax.message};
    }
    if (!watch.duplicatePath.empty())
        return ContentError{fileName, watch.duplicatePath, "duplicate key (each key may be given once)"};
    return doc;
}

}  // namespace tv
