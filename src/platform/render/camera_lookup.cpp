/*
 * Finds a camera by recursion: an inactive node shuts out its whole subtree, and a node's own
 * camera wins over its children's.
 */
#include "platform/render/camera_lookup.h"

namespace tv {

Node* findActiveCamera(Node& root) {
    if (!root.activeSelf()) return nullptr;
    if (root.get<Camera>()) return &root;
    for (const auto& child : root.children())
        if (Node* found = findActiveCamera(*child)) return found;
    return nullptr;
}

}  // namespace tv
