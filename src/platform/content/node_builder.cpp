/*
 * Turns the JSON objects of content files into nodes with their components and children. build()
 * guards the nesting depth, buildNode() starts from an empty node or a template copy, and fill()
 * sends each key to its handler; onChildren() leads back into build() or fill(). A template copy
 * is made by building the template's document anew, after which the entry's own fields change it.
 * `expanding_` and `depth_` follow the recursion and are back at their old values when a call
 * returns. Node paths go to the PendingRefs, which the caller resolves after the build.
 */
#include "platform/content/node_builder.h"

#include <algorithm>

#include "platform/content/component_checks.h"
#include "platform/content/json_field_reader.h"
#include "platform/content/name_list.h"
#include "platform/content/value_reader.h"
#include "platform/scene/node.h"
#include "platform/scene/registry.h"

namespace tv {

namespace {

// The `k`-th entry of `list` (0-based) that `match` accepts, or null.
template <class T, class Match>
T* nthMatch(const std::vector<T*>& list, int k, Match match) {
    for (T* item : list)
        if (match(*item) && k-- == 0) return item;
    return nullptr;
}

}  // namespace

NodeBuilder::NodeBuilder(const ComponentRegistry& registry, const TemplateSources& templates, PendingRefs& refs)
    : registry_(registry), templates_(templates), refs_(refs) {}

// `file` and `path` tell where the template was asked for and serve the unknown-name and cycle
// errors; errors inside the template name its own file, with pointers starting again at its root.
NodeBuilder::Result NodeBuilder::buildTemplate(const std::string& name, const std::string& file,
                                               const std::string& path) {
    auto it = templates_.find(name);
    if (it == templates_.end()) return ContentError{file, path, "unknown template \"" + name + "\""};
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        auto chain = expanding_;
        // `expanding_` runs from the outermost template inwards. With a, b, c under way and b
        // asked for again, this cuts a away and the message reads "b -> c -> b".
        chain.erase(chain.begin(), std::find(chain.begin(), chain.end(), name));
        chain.push_back(name);
        return ContentError{file, path, "template cycle: " + joinNames(chain, " -> ")};
    }
    expanding_.push_back(name);
    auto result = build(it->second->doc, it->second->file, "", name);
    // Reached on failure too, since errors are returned values; a leftover name would make the
    // next use of the template look like a cycle.
    expanding_.pop_back();
    return result;
}

NodeBuilder::Result NodeBuilder::build(const Json& j, const std::string& file, const std::string& path,
                                       const std::string& defaultName) {
    const Where at{file, path};
    if (!j.is_object()) return at.error("expected an object (a node)");
    // Children and templates inside templates nest without a JSON level each, so
    // the nodes keep their own count.
    if (depth_ >= kMaxNodeDepth)
        return at.error("nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    ++depth_;
    // The work sits in a function of its own so that its many early returns all pass the decrement
    // below.
    Result out = buildNode(j, at, defaultName);
    --depth_;
    return out;
}

NodeBuilder::Result NodeBuilder::buildNode(const Json& j, const Where& at, const std::string& defaultName) {
    const std::string& file = at.file;
    const std::string& path = at.path;
    std::shared_ptr<Node> node;
    // Looked up before the other keys, because they change the copy and so need it to exist.
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) return at.child("template").error("expected a template name (a string)");
        auto copy = buildTemplate(t->get<std::string>(), file, jsonPathChild(path, "template"));
        if (auto* e = std::get_if<ContentError>(&copy)) return *e;
        node = std::get<std::shared_ptr<Node>>(copy);
        // Lets an outer template's name win over the inner one's: a template "boss" whose root is
        // {"template": "enemy"} gives a node named "boss", unless that root has a "name", which
        // fill() applies afterwards.
        if (!defaultName.empty()) node->setName(defaultName);
    } else {
        node = Node::create(defaultName);
    }
    if (auto e = fill(*node, j, at)) return *e;
    return node;
}

// The one list of keys a node may have, also used for the "known" part of the error. A new node
// field needs an entry here as well as its handler.
const std::map<std::string, NodeBuilder::FieldHandler, std::less<>>& NodeBuilder::fieldHandlers() {
    static const std::map<std::string, FieldHandler, std::less<>> table{
        {"name", &NodeBuilder::onName},
        {"tag", &NodeBuilder::onTag},
        {"layer", &NodeBuilder::onLayer},
        {"active", &NodeBuilder::onActive},
        {"position", &NodeBuilder::onPosition},
        {"rotation", &NodeBuilder::onRotation},
        {"scale", &NodeBuilder::onScale},
        {"components", &NodeBuilder::onComponents},
        {"children", &NodeBuilder::onChildren},
        {"template", &NodeBuilder::onTemplate},
    };
    return table;
}

NodeBuilder::Outcome NodeBuilder::fill(Node& node, const Json& j, const Where& at) {
    const auto& handlers = fieldHandlers();
    // nlohmann::json keeps its keys sorted, so "components" is handled before "name" whatever the
    // file's order. A handler must not count on another field having been set.
    for (const auto& [key, value] : j.items()) {
        auto h = handlers.find(key);
        if (h == handlers.end()) {
            std::vector<std::string> known;
            for (const auto& [name, handler] : handlers) known.push_back(name);
            return at.child(key).error("unknown field \"" + key + "\" of node (known: " + joinNames(known) + ")");
        }
        if (auto e = (this->*(h->second))(node, value, at.child(key))) return e;
    }
    return {};
}

namespace {

// An empty result means the value was read. Otherwise the place inside the value is added to the
// field's pointer.
std::optional<ContentError> valueError(const ValueResult& r, const std::string& file, const std::string& path) {
    if (!r) return {};
    return ContentError{file, path + r->at, r->message};
}

}  // namespace

NodeBuilder::Outcome NodeBuilder::onName(Node& node, const Json& v, const Where& at) {
    std::string name;
    if (auto e = valueError(readString(v, name), at.file, at.path)) return e;
    node.setName(std::move(name));
    return {};
}

NodeBuilder::Outcome NodeBuilder::onTag(Node& node, const Json& v, const Where& at) {
    return valueError(readString(v, node.tag), at.file, at.path);
}

NodeBuilder::Outcome NodeBuilder::onLayer(Node& node, const Json& v, const Where& at) {
    return valueError(readLayer(v, node.layer), at.file, at.path);
}

NodeBuilder::Outcome NodeBuilder::onActive(Node& node, const Json& v, const Where& at) {
    bool active = true;
    if (auto e = valueError(readBool(v, active), at.file, at.path)) return e;
    node.setActive(active);
    return {};
}

NodeBuilder::Outcome NodeBuilder::onPosition(Node& node, const Json& v, const Where& at) {
    return valueError(readVec3(v, node.localPosition, 0), at.file, at.path);
}

NodeBuilder::Outcome NodeBuilder::onRotation(Node& node, const Json& v, const Where& at) {
    float z = 0;
    // The readers return an error or nothing, so the negation means success: 90 becomes {0, 0,
    // 90}.
    if (!readFloat(v, z)) {
        node.localEuler = {0, 0, z};
        return {};
    }
    Vec3 euler;
    // The size is checked here so that only arrays of exactly three pass. Reading into a local
    // leaves the node's rotation alone when the value is refused.
    if (!v.is_array() || v.size() != 3 || readVec3(v, euler))
        return at.error("expected a number (degrees about z) or an array of 3 numbers");
    node.localEuler = euler;
    return {};
}

NodeBuilder::Outcome NodeBuilder::onScale(Node& node, const Json& v, const Where& at) {
    return valueError(readVec3(v, node.localScale, 1), at.file, at.path);
}

// Present so that fill() accepts the key instead of reporting it as unknown.
NodeBuilder::Outcome NodeBuilder::onTemplate(Node&, const Json&, const Where&) {
    return {};  // build() made the copy before the other fields
}

NodeBuilder::Outcome NodeBuilder::onComponents(Node& node, const Json& v, const Where& at) {
    if (!v.is_array()) return at.error("expected an array of components");
    // Entries change the components a template copy brought (the n-th entry of a
    // type the n-th such component); the rest are added.
    std::vector<Component*> existing;
    // Taken before anything is added, so entries match only components that were there at the
    // start. If the copy has one Image and the file lists two, the first entry changes it and the
    // second adds another.
    for (const auto& c : node.components()) existing.push_back(c.get());
    std::map<std::string, int, std::less<>> seen;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& entry = v[i];
        const Where here = at.child(i);
        if (!entry.is_object()) return here.error("expected an object with a \"type\"");
        auto t = entry.find("type");
        if (t == entry.end()) return here.error("missing \"type\" (the component's name)");
        if (!t->is_string()) return here.child("type").error("expected a component name (a string)");
        const std::string type = t->get<std::string>();
        if (!registry_.has(type))
            return here.child("type").error("unknown component \"" + type + "\" (known: " +
                                            joinNames(registry_.names()) + ")");
        // `seen[type]++` gives the number of earlier entries of this type, starting at 0, which is
        // the position to look for among the existing ones.
        Component* target = nthMatch(existing, seen[type]++, [&](const Component& c) { return c.typeName() == type; });
        // Owns a new component until it has passed its checks; on an error it is destroyed here.
        // References it registered may then point nowhere, so the PendingRefs must not be resolved
        // after a failed build.
        std::unique_ptr<Component> fresh;
        if (!target) {
            fresh = registry_.make(type);
            target = fresh.get();
        }
        JsonFieldReader reader(entry, here.file, here.path, refs_);
        // Fields the entry leaves out keep the template copy's values, or the defaults of a new
        // component.
        target->describe(reader);
        // Reading errors are reported first, so checkComponent() only judges a component whose
        // entry was read in full.
        if (auto e = reader.finish(type)) return e;
        if (auto problem = checkComponent(*target)) return here.child(problem->field).error(problem->message);
        // Moving the pointer leaves the component at its address, so node references already
        // registered for its fields stay valid.
        if (fresh) node.addComponent(std::move(fresh));
    }
    return {};
}

NodeBuilder::Outcome NodeBuilder::onChildren(Node& node, const Json& v, const Where& at) {
    if (!v.is_array()) return at.error("expected an array of nodes");
    // An entry without a template that is named like a child of the template copy
    // changes that child; any other entry is a new child after them.
    std::vector<Node*> existing;
    // As with components, only the children present at the start can be matched. Two children
    // named "Icon" and three such entries change the first, then the second, and add a third.
    for (const auto& c : node.children()) existing.push_back(c.get());
    std::map<std::string, int, std::less<>> seen;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& entry = v[i];
        const Where here = at.child(i);
        if (!entry.is_object()) return here.error("expected an object (a node)");
        Node* target = nullptr;
        // fill() ignores "template", so an entry that has one must go through build() to get its
        // copy.
        if (auto n = entry.find("name"); n != entry.end() && n->is_string() && !entry.contains("template")) {
            const std::string name = n->get<std::string>();
            target = nthMatch(existing, seen[name]++, [&](const Node& c) { return c.name() == name; });
        }
        if (target) {
            // The name serves to find the child, so an entry cannot rename it. Fields it doesn't
            // mention stay as the template set them.
            if (auto e = fill(*target, entry, here)) return e;
            continue;
        }
        auto child = build(entry, here.file, here.path);
        if (auto* e = std::get_if<ContentError>(&child)) return *e;
        // New children are added in file order, and build() has already filled in their own
        // subtrees.
        node.addChild(std::get<std::shared_ptr<Node>>(std::move(child)));
    }
    return {};
}

}  // namespace tv
