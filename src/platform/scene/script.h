#pragma once
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace tv {

class Node;

struct Contact {
    Node* other = nullptr;
    Vec2 point{};   // world point of first touch (zero for triggers)
    Vec2 normal{};  // from this node towards the other
};

// Game behaviour on a node. The engine calls these hooks while the node is active
// in the hierarchy and the component enabled, in the frame's fixed order.
class Script : public ComponentBase<Script> {
public:
    virtual void onStart() {}
    virtual void onUpdate(float dt) {}
    virtual void onPhysicsStep(float dt) {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onFocusChanged(bool focused) {}
    virtual void onDestroy() {}

    bool started = false;
    // Called on while the engine is paused (a pause menu); game scripts wait.
    bool runsWhilePaused = false;
};

}  // namespace tv
