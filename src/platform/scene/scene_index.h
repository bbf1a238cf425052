#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/node_ref.h"

namespace tv {

class Animator;
class Script;

// A script as a frame phase calls it: only while its node is still in the tree
// and still holds it.
struct ScriptCall {
    NodeRef node;
    Script* script;
    bool live() const;
};

// What the frame looks up in the tree several times a frame (the camera, the
// scripts to call, the animators to advance), found in one walk and kept until
// the tree changes (Node::treeVersion). A frame of a few hundred nodes used to
// spend most of its time walking them again for each of these.
class SceneIndex {
public:
    explicit SceneIndex(Node& root) : root_(root) {}

    // The first node active in the hierarchy with a Camera, depth first.
    Node* camera();
    // Every script on a node active in the hierarchy, in tree order, enabled or not.
    const std::vector<ScriptCall>& scripts();
    // Every animator in the tree, on active nodes or not.
    const std::vector<Animator*>& animators();

private:
    void refresh();
    void walk(Node& n, bool active);

    Node& root_;
    std::uint64_t version_ = std::numeric_limits<std::uint64_t>::max();
    Node* camera_ = nullptr;
    std::vector<ScriptCall> scripts_;
    std::vector<Animator*> animators_;
};

}  // namespace tv
