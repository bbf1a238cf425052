#pragma once
#include <optional>

#include "platform/scene/math.h"
#include "platform/scene/node.h"

namespace tv {

// Whether the node takes pointer events now: alive, active in the hierarchy, and
// carrying an enabled, interactable Button or an enabled InputField.
bool acceptsPointer(const Node& node);

// The node's clickable rectangle in local units, centred on it: its Image's size,
// else its Text's box when that is set.
std::optional<Vec2> targetSize(const Node& node);

// The topmost pointer target under a world point: the last one drawn in a depth-first
// walk in sibling order. Null when there is none.
Node* topTargetAt(Node& root, Vec2 world);

}  // namespace tv
