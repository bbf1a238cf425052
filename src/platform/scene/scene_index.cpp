/*
 * Caches the results of one tree walk and repeats it only when the tree version has moved. The
 * lists hold raw pointers, so a caller that may change the tree while going through them checks
 * live() before each script call.
 */
#include "platform/scene/scene_index.h"

#include "platform/scene/components.h"
#include "platform/scene/script.h"

namespace tv {

bool ScriptCall::live() const {
    Node* n = node.get();
    if (!n) return false;
    // The script may already be gone, so its address is only compared until the node proves to
    // hold it still.
    for (const auto& c : n->components())
        if (c.get() == script) return script->enabled;
    return false;
}

Node* SceneIndex::camera() {
    refresh();
    return camera_;
}

const std::vector<ScriptCall>& SceneIndex::scripts() {
    refresh();
    return scripts_;
}

const std::vector<Animator*>& SceneIndex::animators() {
    refresh();
    return animators_;
}

void SceneIndex::refresh() {
    const std::uint64_t now = Node::treeVersion();
    if (now == version_) return;
    camera_ = nullptr;
    scripts_.clear();
    animators_.clear();
    walk(root_, true);
    version_ = now;
}

void SceneIndex::walk(Node& n, bool active) {
    active = active && n.activeSelf();
    for (const auto& c : n.components()) {
        if (active && !camera_ && c->is<Camera>()) camera_ = &n;
        if (active)
            if (auto* s = c->as<Script>()) scripts_.push_back({NodeRef(&n), s});
        // Collected without the active test, unlike the camera and the scripts.
        if (auto* a = c->as<Animator>()) animators_.push_back(a);
    }
    for (const auto& child : n.children()) walk(*child, active);
}

}  // namespace tv
