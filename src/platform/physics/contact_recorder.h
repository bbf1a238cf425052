#pragma once
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"

namespace tv {

// A begin-contact seen during a step, kept until the scripts can be told.
struct BegunContact {
    NodeRef a, b;  // a is the first fixture's node
    bool trigger = false;
    Vec2 point;   // world point (zero for triggers)
    Vec2 normal;  // from a towards b (zero for triggers)
};

// Box2D calls this inside Step, where the scene must not change: it only writes down.
class ContactRecorder : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;

    std::vector<BegunContact> take();
    void clear() { pending_.clear(); }
    // Forgets the contacts of nodes destroyed since the step.
    void dropGone();
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<BegunContact> pending_;
};

}  // namespace tv
