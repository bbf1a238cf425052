#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace tv {

// The one scene: its top node, the resource templates, and the end-of-frame
// release of destroyed nodes.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Node& root() { return *root_; }
    const Node& root() const { return *root_; }

    // The first node named `name` that is active in the hierarchy, depth first.
    Node* findActive(std::string_view name) const;

    // Both take the node out of the tree at once, so no look-up finds it and its
    // handles read null; destroy() keeps the memory until the end of the frame,
    // destroyNow() releases it at once unless something still holds it.
    void destroy(Node* node);
    void destroyNow(Node* node);
    // Releases what destroy() kept; the frame calls it last.
    void flushDestroyed();

    // Called for every node of a destroyed subtree, children after parents, at
    // the moment it leaves the tree (physics drops its fixtures there).
    using NodeHook = std::function<void(Node&)>;
    int addDestroyHook(NodeHook hook);
    void removeDestroyHook(int id);

    // Resource templates: prototypes kept outside the tree, copied by name.
    void addTemplate(const std::string& name, std::shared_ptr<Node> prototype);
    bool hasTemplate(std::string_view name) const;
    const Node* templateNode(std::string_view name) const;
    std::vector<std::string> templateNames() const;
    // A deep copy of the template, without a parent; null when there is none.
    std::shared_ptr<Node> instantiate(std::string_view name) const;

private:
    void detachForDestroy(Node* node);

    std::shared_ptr<Node> root_;
    std::vector<std::shared_ptr<Node>> graveyard_;
    std::map<int, NodeHook> hooks_;
    int nextHook_ = 1;
    std::map<std::string, std::shared_ptr<Node>, std::less<>> templates_;
};

}  // namespace tv
