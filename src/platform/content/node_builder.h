#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/content/json_document.h"
#include "platform/content/node_refs.h"

namespace tv {

class ComponentRegistry;
class Node;

// A template file kept as parsed JSON: each copy made while loading is read from
// it afresh, so the copy's NodeRef fields wait for their paths like any other.
struct TemplateSource {
    Json doc;
    std::string file;
};
using TemplateSources = std::map<std::string, std::shared_ptr<const TemplateSource>, std::less<>>;

// Turns the JSON of a node (and its children) into a Node. A node naming a
// "template" starts as a copy of it; its own fields then override the copy's.
class NodeBuilder {
public:
    using Result = std::variant<std::shared_ptr<Node>, ContentError>;

    NodeBuilder(const ComponentRegistry& registry, const TemplateSources& templates, PendingRefs& refs);

    // How deeply nodes may nest, counting a template's nodes where it is used.
    static constexpr int kMaxNodeDepth = static_cast<int>(kMaxJsonDepth);

    // `defaultName` names the node when its JSON gives no "name".
    Result build(const Json& j, const std::string& file, const std::string& path, const std::string& defaultName = {});
    // Template `name` itself, its root named after it unless it names itself;
    // `file` and `path` say where it was asked for, for the error.
    Result buildTemplate(const std::string& name, const std::string& file, const std::string& path);

private:
    struct Where {
        const std::string& file;
        std::string path;
        ContentError error(std::string message) const { return {file, path, std::move(message)}; }
        Where child(std::string_view key) const { return {file, jsonPathChild(path, key)}; }
        Where child(std::size_t index) const { return {file, jsonPathChild(path, index)}; }
    };
    using Outcome = std::optional<ContentError>;
    Result buildNode(const Json& j, const Where& at, const std::string& defaultName);
    using FieldHandler = Outcome (NodeBuilder::*)(Node&, const Json&, const Where&);
    static const std::map<std::string, FieldHandler, std::less<>>& fieldHandlers();

    Outcome fill(Node& node, const Json& j, const Where& at);
    Outcome onName(Node& node, const Json& v, const Where& at);
    Outcome onTag(Node& node, const Json& v, const Where& at);
    Outcome onLayer(Node& node, const Json& v, const Where& at);
    Outcome onActive(Node& node, const Json& v, const Where& at);
    Outcome onPosition(Node& node, const Json& v, const Where& at);
    Outcome onRotation(Node& node, const Json& v, const Where& at);
    Outcome onScale(Node& node, const Json& v, const Where& at);
    Outcome onComponents(Node& node, const Json& v, const Where& at);
    Outcome onChildren(Node& node, const Json& v, const Where& at);
    Outcome onTemplate(Node& node, const Json& v, const Where& at);

    const ComponentRegistry& registry_;
    const TemplateSources& templates_;
    PendingRefs& refs_;
    std::vector<std::string> expanding_;  // templates being copied, outermost first
    int depth_ = 0;                       // nodes being built, outermost first
};

}  // namespace tv
