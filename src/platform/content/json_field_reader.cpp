/*
 * Copies values from one JSON object into the variables a component offers through field() and
 * choice(). Each call looks its key up with take(), converts the value and, on failure, stores an
 * error that turns the calls after it into no-ops. Node paths are not looked up here: they go to
 * PendingRefs together with the variable to fill. finish() must come after the calls, because it
 * treats keys that nobody asked for as unknown.
 */
#include "platform/content/json_field_reader.h"

#include "platform/content/name_list.h"

namespace tv {

JsonFieldReader::JsonFieldReader(const Json& object, std::string file, std::string path, PendingRefs& refs,
                                 std::string skip)
    : object_(object), file_(std::move(file)), path_(std::move(path)), refs_(refs), skip_(std::move(skip)) {}

const Json* JsonFieldReader::take(std::string_view name) {
    // Noted even when the key is absent, so that finish() can list the fields that would have been
    // accepted.
    known_.emplace_back(name);
    if (error_) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    used_.emplace(name);
    return &*it;
}

void JsonFieldReader::fail(std::string_view name, const ValueError& e) {
    // `e.at` points below the field: path "/components/0", field "targets" and at "/2" give
    // "/components/0/targets/2". take() returns null once an error is set, so the first error is
    // never overwritten.
    error_ = ContentError{file_, jsonPathChild(path_, name) + e.at, e.message};
}

template <class T, class Read>
void JsonFieldReader::read(std::string_view name, T& v, Read read) {
    if (const Json* j = take(name))
        if (auto e = read(*j, v)) fail(name, *e);
}

void JsonFieldReader::field(std::string_view name, bool& v) { read(name, v, readBool); }
void JsonFieldReader::field(std::string_view name, int& v) { read(name, v, readInt); }
void JsonFieldReader::field(std::string_view name, float& v) { read(name, v, readFloat); }
void JsonFieldReader::field(std::string_view name, std::string& v) { read(name, v, readString); }
void JsonFieldReader::field(std::string_view name, Vec2& v) { read(name, v, readVec2); }
void JsonFieldReader::field(std::string_view name, Vec3& v) {
    // readVec3 can also be given a third argument; the lambda fits it to the two that read()
    // passes.
    read(name, v, [](const Json& j, Vec3& out) { return readVec3(j, out); });
}
void JsonFieldReader::field(std::string_view name, Color& v) { read(name, v, readColor); }
void JsonFieldReader::field(std::string_view name, std::vector<std::string>& v) { read(name, v, readStringList); }
void JsonFieldReader::field(std::string_view name, std::vector<float>& v) { read(name, v, readFloatList); }
void JsonFieldReader::field(std::string_view name, std::map<std::string, std::string>& v) {
    read(name, v, readStringMap);
}

void JsonFieldReader::field(std::string_view name, NodeRef& v) {
    const Json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
        v.reset();
        // The variable may belong to a component from a template copy, whose path is already
        // waiting to be resolved. Without this, that path could still fill the field that null has
        // just cleared.
        refs_.forget(&v);
        return;
    }
    if (!j->is_string() || j->get_ref<const std::string&>().empty()) {
        fail(name, {"", "expected a node path from the scene's top (\"Canvas/playing\") or null"});
        return;
    }
    v.reset();
    refs_.expect(v, j->get<std::string>(), file_, jsonPathChild(path_, name));
}

void JsonFieldReader::field(std::string_view name, std::vector<NodeRef>& v) {
    const Json* j = take(name);
    if (!j) return;
    if (!j->is_array()) {
        fail(name, {"", "expected an array of node paths"});
        return;
    }
    // The paths are gathered first, so a bad entry leaves `v` as it was.
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < j->size(); ++i) {
        const Json& p = (*j)[i];
        if (!p.is_string() || p.get_ref<const std::string&>().empty()) {
            fail(name, {"/" + std::to_string(i), "expected a node path from the scene's top (\"Canvas/playing\")"});
            return;
        }
        paths.push_back(p.get<std::string>());
    }
    // One empty reference for each path, to be filled when the paths are resolved; an empty array
    // clears the list.
    v.assign(paths.size(), NodeRef());
    refs_.expect(v, std::move(paths), file_, jsonPathChild(path_, name));
}

void JsonFieldReader::choice(std::string_view name, int& v, std::span<const std::string_view> options) {
    const Json* j = take(name);
    if (!j) return;
    if (j->is_string()) {
        const auto& s = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i] == s) {
                // Stores the position in `options`: with "left", "center", the text "center" gives
                // 1. A value that is no string, or matches nothing, falls through to the error.
                v = static_cast<int>(i);
                return;
            }
    }
    std::string list;
    for (auto o : options) list += (list.empty() ? "\"" : ", \"") + std::string(o) + "\"";
    fail(name, {"", "expected one of " + list});
}

std::optional<ContentError> JsonFieldReader::finish(std::string_view owner) const {
    if (error_) return error_;
    for (const auto& [key, value] : object_.items()) {
        // Keys that were asked for are in `used_`, so what remains is a misspelt or foreign key,
        // except for `skip_`, which the caller reads itself.
        if (key == skip_ || used_.count(key)) continue;
        const std::string known = known_.empty() ? "it has no fields" : "known: " + joinNames(known_);
        return ContentError{file_, jsonPathChild(path_, key),
                            "unknown field \"" + key + "\" of " + std::string(owner) + " (" + known + ")"};
    }
    return {};
}

}  // namespace tv
