/*
 * Runs the life of scene nodes outside plain tree edits: look-up by name, copies of templates, and
 * destruction in two steps. Destroying first detaches and marks a subtree and tells the hooks,
 * while the graveyard keeps it in memory; onDestroy and the release follow at once or in
 * flushDestroyed().
 */
#include "platform/scene/scene.h"

#include "platform/scene/script.h"

namespace tv {

Scene::Scene() : root_(Node::create("")) {}

Scene::~Scene() {
    // Nodes still waiting get their onDestroy here, while the scene's other members are still
    // alive.
    flushDestroyed();
}

namespace {
Node* findActiveIn(const Node& node, std::string_view name) {
    for (const auto& c : node.children()) {
        // An inactive node hides its whole subtree, so nothing below it is searched.
        if (!c->activeSelf()) continue;
        if (c->name() == name) return c.get();
        if (Node* hit = findActiveIn(*c, name)) return hit;
    }
    return nullptr;
}
}  // namespace

Node* Scene::findActive(std::string_view name) const { return findActiveIn(*root_, name); }

void Scene::detachForDestroy(Node* node) {
    if (!node || node->destroyed() || node == root_.get()) return;
    graveyard_.push_back(node->detach());
    node->markDestroyed();
    if (hooks_.empty()) return;
    // A copy, so that a hook may add or remove hooks without upsetting the loop.
    const auto hooks = hooks_;
    node->visit([&](Node& n) {
        for (const auto& [id, hook] : hooks) hook(n);
    });
}

void Scene::destroy(Node* node) { detachForDestroy(node); }

void Scene::destroyNow(Node* node) {
    // Repeats the test in detachForDestroy, which returns without adding to the graveyard in these
    // cases; back() would then be another node or not exist.
    if (!node || node->destroyed() || node == root_.get()) return;
    detachForDestroy(node);
    auto keep = std::move(graveyard_.back());
    graveyard_.pop_back();
    keep->visit([](Node& n) {
        for (auto* s : n.getAll<Script>()) s->onDestroy();
    });
}

void Scene::flushDestroyed() {
    // onDestroy may destroy more; keep going until nothing is left.
    while (!graveyard_.empty()) {
        // Moved out first, because an onDestroy that destroys another node appends to graveyard_
        // during this loop; the next round picks it up.
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        for (auto& n : dead)
            n->visit([](Node& each) {
                for (auto* s : each.getAll<Script>()) s->onDestroy();
            });
    }
}

int Scene::addDestroyHook(NodeHook hook) {
    const int id = nextHook_++;
    hooks_[id] = std::move(hook);
    return id;
}

void Scene::removeDestroyHook(int id) { hooks_.erase(id); }

void Scene::addTemplate(const std::string& name, std::shared_ptr<Node> prototype) {
    templates_[name] = std::move(prototype);
}

bool Scene::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

const Node* Scene::templateNode(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Scene::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : templates_) out.push_back(name);
    return out;
}

std::shared_ptr<Node> Scene::instantiate(std::string_view name) const {
    const Node* t = templateNode(name);
    return t ? t->clone() : nullptr;
}

}  // namespace tv
