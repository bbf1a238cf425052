/*
 * Carries what a ray query found: the node and collider, where, and how far from the origin.
 */
#pragma once
#include "platform/scene/components.h"
#include "platform/scene/math.h"

namespace tv {

class Node;

struct RayHit {
    Node* node = nullptr;
    Collider* collider = nullptr;
    Vec2 point;
    // Zero when the origin was found inside the collider.
    Vec2 normal;
    float distance = 0;
};

}  // namespace tv
