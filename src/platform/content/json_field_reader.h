#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/content/json_document.h"
#include "platform/content/node_refs.h"
#include "platform/content/value_reader.h"
#include "platform/scene/component.h"

namespace tv {

// Fills a component's described fields from one JSON object of a content file.
// Fields the object leaves out keep their values; after describe(), finish()
// reports the keys no field asked for.
class JsonFieldReader final : public FieldVisitor {
public:
    // `path` is the object's JSON pointer in `file`; the key `skip` ("type") is not a field.
    JsonFieldReader(const Json& object, std::string file, std::string path, PendingRefs& refs,
                    std::string skip = "type");

    void field(std::string_view name, bool& v) override;
    void field(std::string_view name, int& v) override;
    void field(std::string_view name, float& v) override;
    void field(std::string_view name, std::string& v) override;
    void field(std::string_view name, Vec2& v) override;
    void field(std::string_view name, Vec3& v) override;
    void field(std::string_view name, Color& v) override;
    void field(std::string_view name, std::vector<std::string>& v) override;
    void field(std::string_view name, std::vector<float>& v) override;
    void field(std::string_view name, std::map<std::string, std::string>& v) override;
    void field(std::string_view name, NodeRef& v) override;
    void field(std::string_view name, std::vector<NodeRef>& v) override;
    void choice(std::string_view name, int& v, std::span<const std::string_view> options) override;

    // The first error met, or an unknown key of `owner` ("Image").
    std::optional<ContentError> finish(std::string_view owner) const;

private:
    // The value given for `name`, or null when the object leaves it out (or an
    // error has already stopped the reading).
    const Json* take(std::string_view name);
    template <class T, class Read>
    void read(std::string_view name, T& v, Read read);
    void fail(std::string_view name, const ValueError& e);

    const Json& object_;
    std::string file_;
    std::string path_;
    PendingRefs& refs_;
    std::string skip_;
    std::vector<std::string> known_;
    std::set<std::string, std::less<>> used_;
    std::optional<ContentError> error_;
};

}  // namespace tv
