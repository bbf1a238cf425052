/*
 * Carries state between a node with its Rigidbody and its Box2D body around a physics step.
 * updateFixtures fits the shapes, pushIntoBody hands over what scripts changed, and after the step
 * pullFromBody writes pose and velocity back. BodyRecord holds the last exchanged values, which is
 * how a script's change is told from the simulation's. updateFixtures sets appliedMass to NaN so
 * that the next pushIntoBody works out a dynamic body's mass again.
 */
#include "platform/physics/body_sync.h"

#include <array>
#include <cmath>
#include <sstream>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/log/log.h"
#include "platform/physics/angles.h"

namespace tv {

namespace {

// The order must follow the numbering of Rigidbody::bodyType: 0 is dynamic, 1 kinematic, 2 static.
constexpr std::array<b2BodyType, 3> kBox2dTypes{b2_dynamicBody, b2_kinematicBody, b2_staticBody};

b2BodyType box2dType(const Rigidbody* rb) {
    if (!rb) return b2_staticBody;
    const auto index = static_cast<std::size_t>(rb->bodyType);
    // A value outside the table, including a negative one that wraps to a huge index, counts as
    // dynamic.
    return index < kBox2dTypes.size() ? kBox2dTypes[index] : b2_dynamicBody;
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// The body's mass is the component's; the shapes only give its distribution.
void applyMass(BodyRecord& record, Node& node, const Rigidbody& rb) {
    // Stored before the check below, so an unchanged zero or negative mass does not lead back here
    // each step.
    record.appliedMass = rb.mass;
    record.body->ResetMassData();
    if (!(std::isfinite(rb.mass) && rb.mass > 0)) {
        if (!record.massReported) {
            std::ostringstream text;
            text << "physics: " << node.path() << ": Rigidbody mass " << rb.mass
                 << " is not positive; the shapes' own mass is used";
            logger().error(text.str());
        }
        record.massReported = true;
        return;
    }
    record.massReported = false;
    b2MassData md;
    record.body->GetMassData(&md);
    // Inertia scales with mass: shapes of mass 2 and inertia 3 under a mass of 10 give factor 5
    // and inertia 15.
    const float factor = md.mass > 0 ? rb.mass / md.mass : 1;
    md.mass = rb.mass;
    md.I *= factor;
    record.body->SetMassData(&md);
}

void pushKind(BodyRecord& record, Node& node, Rigidbody* rb, bool& massDirty, bool& velocityDirty) {
    b2Body& body = *record.body;
    const b2BodyType type = box2dType(rb);
    if (body.GetType() != type) {
        body.SetType(type);
        // Box2D recomputes the mass from the shapes when the type changes and clears the velocity
        // of a body turned static, so both must be pushed again.
        massDirty = velocityDirty = true;
    }
    const bool frozen = rb && rb->freezeRotation;
    if (body.IsFixedRotation() != frozen) {
        body.SetFixedRotation(frozen);
        massDirty = velocityDirty = true;
    }
    const bool enabled = !rb || (rb->simulated && rb->enabled);
    if (body.IsEnabled() != enabled) body.SetEnabled(enabled);
    if (!rb) return;
    if (body.GetGravityScale() != rb->gravityScale) {
        body.SetGravityScale(rb->gravityScale);
        body.SetAwake(true);
    }
    body.SetLinearDamping(rb->linearDamping);
    if (type == b2_dynamicBody && (massDirty || !(rb->mass == record.appliedMass))) applyMass(record, node, *rb);
}

// Box2D only updates contacts of awake bodies, and a static or kinematic body put
// somewhere new never wakes what rests there: wake every dynamic body it now overlaps,
// so that a moved trap still meets a figure standing still.
void wakeWhatItMovesInto(b2Body& moved) {
    if (moved.GetType() == b2_dynamicBody) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (b2Body* other = f->GetBody(); other->GetType() == b2_dynamicBody) other->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f = moved.GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) moved.GetWorld()->QueryAABB(&waker, f->GetAABB(i));
}

void pushPose(BodyRecord& record, Node& node, Vec2 position) {
    const float rotation = node.rotation();
    // No script has moved the node since the last exchange. Without this return the body would be
    // woken on each push and could not stay asleep.
    if (position == record.position && rotation == record.rotation) return;
    record.body->SetTransform(toB2(position), toRadians(rotation));
    record.body->SetAwake(true);
    // Must follow SetTransform, which updates the fixture boxes this query reads.
    wakeWhatItMovesInto(*record.body);
    record.position = position;
    record.rotation = rotation;
}

void pushMotion(BodyRecord& record, Rigidbody& rb, bool velocityDirty) {
    b2Body& body = *record.body;
    if (body.GetType() != b2_staticBody) {
        // The dirty flag matters when the component is unchanged but pushKind made Box2D drop its
        // own value.
        if (velocityDirty || rb.velocity != record.velocity) body.SetLinearVelocity(toB2(rb.velocity));
        // Box2D still integrates a fixed-rotation body's spin; a frozen body has none.
        if (body.IsFixedRotation())
            body.SetAngularVelocity(0);
        else if (velocityDirty || rb.angularVelocity != record.angularVelocity)
            body.SetAngularVelocity(toRadians(rb.angularVelocity));
    }
    if (body.GetType() == b2_dynamicBody) {
        for (const auto& f : rb.pendingForces) {
            if (f.atPoint)
                body.ApplyForce(toB2(f.force), toB2(f.point), true);
            else
                body.ApplyForceToCenter(toB2(f.force), true);
        }
    }
    // Emptied for kinematic and static bodies too, so old forces do not act at once when the body
    // later turns dynamic.
    rb.pendingForces.clear();
}

}  // namespace

void updateFixtures(BodyRecord& record, Node& node, const BodyShape& shape) {
    b2Body& body = *record.body;
    // On success the existing fixtures and their tags stay; only the recorded shape and the mass
    // need renewing.
    if (reshapeFixtures(body, record.shape, shape)) {
        record.shape = shape;
        record.appliedMass = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    while (b2Fixture* f = body.GetFixtureList()) body.DestroyFixture(f);
    // Destroying a fixture can still call a contact listener, so the tags must last until the
    // fixtures are gone.
    record.tags.clear();
    // Takes the place of record.reported, so a collider that keeps failing is logged once, and one
    // that recovered can be logged again.
    std::set<const Collider*> stillRejected;
    for (const auto& r : buildFixtures(body, node, shape, record.tags)) {
        if (!r.flattened && !record.reported.count(r.collider))
            logger().error("physics: " + node.path() + ": " + r.reason + "; collider skipped");
        stillRejected.insert(r.collider);
    }
    record.reported = std::move(stillRejected);
    record.shape = shape;
    record.appliedMass = std::numeric_limits<float>::quiet_NaN();
}

void pushIntoBody(BodyRecord& record, Node& node, Rigidbody* rb, Vec2 position) {
    bool massDirty = std::isnan(record.appliedMass);
    bool velocityDirty = false;
    // Kind goes first: it may upset the velocity that pushMotion then restores, and pushMotion
    // reads the type and fixed rotation set here.
    pushKind(record, node, rb, massDirty, velocityDirty);
    pushPose(record, node, position);
    if (rb) pushMotion(record, *rb, velocityDirty);
    // Read last, as the pushes above may wake the body. pullFromBody needs it for a body that
    // moves and then falls asleep within the step.
    record.awakeBeforeStep = record.body->IsAwake();
}

void pullFromBody(BodyRecord& record, Node& node, Rigidbody& rb) {
    const b2Body& body = *record.body;
    // A body asleep before and after the step has not moved.
    if (body.GetType() == b2_staticBody || !body.IsEnabled() || !(record.awakeBeforeStep || body.IsAwake())) return;
    const b2Vec2 p = body.GetPosition();
    node.setPosition({p.x, p.y, node.position().z});
    if (!rb.freezeRotation) node.setRotation(toDegrees(body.GetAngle()));
    // Read back from the node because pushPose compares with what the node returns; any rounding
    // on the way would otherwise look like a script's move.
    record.position = node.position().xy();
    record.rotation = node.rotation();
    const b2Vec2 v = body.GetLinearVelocity();
    rb.velocity = {v.x, v.y};
    rb.angularVelocity = toDegrees(body.GetAngularVelocity());
    record.velocity = rb.velocity;
    record.angularVelocity = rb.angularVelocity;
}

}  // namespace tv
