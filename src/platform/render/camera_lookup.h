#pragma once
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

// The first node active in the hierarchy with a Camera, depth first; null if none.
Node* findActiveCamera(Node& root);

}  // namespace tv
