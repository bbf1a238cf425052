/*
 * Reads an object key by key into variables that the caller has already filled with defaults,
 * since an absent key leaves them as they were. finish() must come after all the reads, because it
 * compares the object's keys with those asked for. The object and the file name are held by
 * reference and must outlive the reader.
 */
#include "platform/audio/object_reader.h"

#include <sstream>

namespace tv {

ObjectReader::ObjectReader(const Json& object, const std::string& file, std::string path)
    : object_(object), file_(file), path_(std::move(path)) {}

const Json* ObjectReader::take(std::string_view key) {
    // Noted before the lookup, so that finish() accepts the key whatever its value turns out to
    // be.
    used_.emplace(key);
    if (failed()) return nullptr;
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

std::string rangeText(double min, double max) {
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream s;
    s << "from " << min << " to " << max;
    return s.str();
}

void ObjectReader::number(std::string_view key, double& v, double min, double max) {
    const Json* j = take(key);
    if (!j) return;
    if (j->is_number()) {
        const double d = j->get<double>();
        // Both bounds are allowed values. A number outside them falls through to the same error as
        // a wrong type, and v keeps its old value.
        if (d >= min && d <= max) {
            v = d;
            return;
        }
    }
    fail(pathOf(key), "expected a number " + rangeText(min, max));
}

void ObjectReader::flag(std::string_view key, bool& v) {
    const Json* j = take(key);
    if (!j) return;
    if (j->is_boolean()) v = j->get<bool>();
    else fail(pathOf(key), "expected true or false");
}

void ObjectReader::fail(std::string path, std::string message) {
    if (!error_) error_ = ContentError{file_, std::move(path), std::move(message)};
}

std::optional<ContentError> ObjectReader::finish() {
    // Skipped after an error, since a caller that stopped early may have left valid keys unasked.
    if (!error_) {
        for (const auto& [key, value] : object_.items()) {
            if (!used_.contains(key)) {
                fail(pathOf(key), "unknown key \"" + key + "\"");
                break;
            }
        }
    }
    return error_;
}

std::optional<ContentError> expectObject(const Json& value, const std::string& file, const std::string& path) {
    if (value.is_object()) return std::nullopt;
    return ContentError{file, path, "expected an object"};
}

}  // namespace tv
