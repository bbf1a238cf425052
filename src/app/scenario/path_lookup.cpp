/*
 * Finds the node a scenario path means, or says why there is none. The path's prefix picks the
 * starting node, and below() then leaves the walk to Node::find(); only a ~NAME is searched for
 * through the whole level.
 */
#include "app/scenario/path_lookup.h"

#include "platform/scene/node.h"

namespace tv::scenario {

namespace {

constexpr std::string_view kLevel = "level:";
constexpr char kByName = '~';

// Tests a child before its descendants and its next sibling; the root itself is never a match.
Node* firstNamed(const Node& root, std::string_view name) {
    for (const auto& c : root.children()) {
        if (c->name() == name) return c.get();
        if (Node* below = firstNamed(*c, name)) return below;
    }
    return nullptr;
}

Lookup below(Node* from, std::string_view path) {
    Node* n = from ? from->find(path) : nullptr;
    return {n, n ? "" : "no such object"};
}

Lookup byName(std::string_view path, Node* level) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Node* found = level ? firstNamed(*level, name) : nullptr;
    // Tried only after the whole level lacks the exact name.
    if (!found && level) found = firstNamed(*level, std::string(name) + "_");
    if (!found) return {nullptr, "no object named " + std::string(name) + " below the level"};
    if (slash == std::string_view::npos) return {found, ""};
    return below(found, path.substr(slash + 1));
}

}  // namespace

Lookup lookUp(std::string_view path, Node* canvas, Node* level) {
    if (!path.empty() && path.front() == kByName) return byName(path.substr(1), level);
    if (path.substr(0, kLevel.size()) == kLevel) return below(level, path.substr(kLevel.size()));
    return below(canvas, path);
}

}  // namespace tv::scenario
