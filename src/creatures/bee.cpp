/*
 * Moves the node along x each physics step, then chooses the direction the next step will use.
 */
#include "creatures/bee.h"

#include "frame/tool.h"
#include "platform/scene/node.h"

namespace tv {

void Bee::describe(FieldVisitor& v) {
    v.field("start_x", start_x);
    v.field("end_x", end_x);
    v.field("dir", dir);
}

void Bee::onStart() { wall1 = NodeRef(Tool::getLevel_tr("wall1")); }

void Bee::onPhysicsStep(float) {
    Node* self = node();
    Vec3 at = self->position();
    at.x += static_cast<float>(dir) * kStep;
    self->setPosition(at);
    self->localScale.x = static_cast<float>(dir);
    self->localScale.y = 1;
    if (Node* wall = wall1.get()) end_x = wall->position().x - 1;
    // When both tests hold, the second one wins and the bee heads left.
    if (start_x >= at.x) dir = 1;
    if (at.x >= end_x) dir = -1;
}

}  // namespace tv
