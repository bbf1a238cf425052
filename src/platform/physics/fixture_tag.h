#pragma once
#include "platform/scene/components.h"
#include "platform/scene/node_ref.h"

namespace tv {

// What a Box2D fixture's user data points at: the collider it was built from.
struct FixtureTag {
    Node* node = nullptr;
    Collider* collider = nullptr;
    NodeRef ref;  // for contacts, which may outlive the node
    int layer = 0;
};

}  // namespace tv
