#pragma once
#include <optional>
#include <set>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/content/json_document.h"

namespace tv {

// Reads the keys of one JSON object of a recipe file. The first problem met is
// kept (with its JSON path) and later reads do nothing; finish() also reports a
// key nobody asked for, so a misspelt key is an error rather than a default.
class ObjectReader {
public:
    ObjectReader(const Json& object, const std::string& file, std::string path);

    const std::string& path() const { return path_; }
    std::string pathOf(std::string_view key) const { return jsonPathChild(path_, key); }
    bool failed() const { return error_.has_value(); }

    // The value under `key`, or null when absent (or after a failure).
    const Json* take(std::string_view key);
    void number(std::string_view key, double& v, double min, double max);
    void flag(std::string_view key, bool& v);
    template <class T, std::size_t N>
    void choice(std::string_view key, T& v, const std::array<std::pair<std::string_view, T>, N>& options);

    void fail(std::string path, std::string message);
    std::optional<ContentError> finish();

private:
    const Json& object_;
    const std::string& file_;
    std::string path_;
    std::set<std::string, std::less<>> used_;
    std::optional<ContentError> error_;
};

// Checks that `value` is an object; the error names `path`.
std::optional<ContentError> expectObject(const Json& value, const std::string& file, const std::string& path);

std::string rangeText(double min, double max);

template <class T, std::size_t N>
void ObjectReader::choice(std::string_view key, T& v, const std::array<std::pair<std::string_view, T>, N>& options) {
    const Json* j = take(key);
    if (!j) return;
    if (j->is_string()) {
        for (const auto& [name, value] : options) {
            if (*j == name) {
                v = value;
                return;
            }
        }
    }
    std::string list;
    for (const auto& [name, value] : options) list += (list.empty() ? "" : ", ") + std::string(name);
    fail(pathOf(key), "expected one of " + list);
}

}  // namespace tv
