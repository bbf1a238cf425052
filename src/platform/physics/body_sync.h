#pragma once
#include "platform/physics/body_record.h"

namespace tv {

// Makes the body's fixtures those of `shape`: reshaped in place when only
// values changed, else rebuilt, logging each rejected collider once while it
// stays rejected.
void updateFixtures(BodyRecord& record, Node& node, const BodyShape& shape);

// Before a step: what scripts changed on the node and its Rigidbody (null for a
// plain static collider node) goes into the body; `position` is the node's world
// position.
void pushIntoBody(BodyRecord& record, Node& node, Rigidbody* rb, Vec2 position);

// After a step: a moving body's pose and velocities go back to the node.
void pullFromBody(BodyRecord& record, Node& node, Rigidbody& rb);

}  // namespace tv
