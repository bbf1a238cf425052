/*
 * Runs a Box2D world alongside the scene. A step refreshes the list of body nodes if the tree
 * changed, copies each node into its record and body, removes bodies whose node was not seen,
 * steps Box2D, and copies the results back to nodes with a Rigidbody. Contacts are only recorded
 * meanwhile and reach the scripts when dispatchContacts is called. Records are keyed by node id,
 * and the destroy hook drops them as soon as a node goes.
 */
#include "platform/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/log/log.h"
#include "platform/physics/angles.h"
#include "platform/physics/body_sync.h"
#include "platform/physics/contact_delivery.h"
#include "platform/physics/ray_query.h"

namespace tv {

namespace {

// Solver passes per step: more make contacts firmer but cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsWorldKind kind, Vec2 gravity)
    : scene_(scene), kind_(kind), world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {
    // The world keeps bare pointers to both objects, which are declared before world_ and so are
    // destroyed after it.
    world_->SetContactListener(&recorder_);
    world_->SetContactFilter(&filter_);
    destroyHook_ = scene_.addDestroyHook([this](Node& node) { forget(node); });
}

// The hook captures this, so it must not stay registered after the object is gone.
PhysicsWorld::~PhysicsWorld() { scene_.removeDestroyHook(destroyHook_); }

void PhysicsWorld::step(float dt) {
    ++stepNo_;
    recorder_.clear();
    // The list holds bare node pointers, so it relies on the version changing whenever a node is
    // destroyed or switched on or off.
    if (const std::uint64_t version = Node::treeVersion(); version != bodyNodesVersion_) {
        bodyNodes_.clear();
        collect(scene_.root());
        bodyNodesVersion_ = version;
    }
    // Nodes may have moved since the last step, and an old parent matrix would misplace their
    // children's bodies.
    frames_.clear();
    for (Node* node : bodyNodes_) syncIn(*node);
    // Must run after the walk, which marks the records, and before Step, or bodies of inactive
    // nodes would still collide.
    removeUnseen();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& [id, record] : records_)
        if (record.rb) pullFromBody(record, *record.node, *record.rb);
}

// Inactive subtrees hold no bodies, so they are not walked at all; and the walk
// is made again only after the tree changed, as most steps change nothing in it.
void PhysicsWorld::collect(Node& node) {
    if (!node.activeSelf()) return;
    if (mayHoldBody(node)) bodyNodes_.push_back(&node);
    for (const auto& child : node.children()) collect(*child);
}

void PhysicsWorld::syncIn(Node& node) {
    scanNode(node, kind_, scan_);
    if (scan_.empty()) return;
    // Does nothing to an existing record, so a body and its contacts last from step to step.
    auto [it, created] = records_.try_emplace(node.id());
    BodyRecord& record = it->second;
    const Vec2 position = frames_.position(node);
    if (created) {
        b2BodyDef def;
        record.position = position;
        record.rotation = node.rotation();
        def.position.Set(record.position.x, record.position.y);
        def.angle = toRadians(record.rotation);
        def.type = b2_staticBody;
        record.body = world_->CreateBody(&def);
    }
    record.node = &node;
    // Set again on each step, since the Rigidbody may have been added, removed or replaced while
    // the node kept its id.
    record.rb = scan_.rb;
    record.seenInStep = stepNo_;
    if (created || !(scan_.shape == record.shape)) updateFixtures(record, node, scan_.shape);
    pushIntoBody(record, node, record.rb, position);
}

void PhysicsWorld::removeUnseen() {
    std::erase_if(records_, [this](auto& entry) {
        if (entry.second.seenInStep == stepNo_) return false;
        // The world owns the body, so erasing the record alone would leave it there, still
        // colliding.
        world_->DestroyBody(entry.second.body);
        return true;
    });
}

// Acts at once and does not wait for removeUnseen, because the record holds a bare pointer to the
// node.
void PhysicsWorld::forget(Node& node) {
    auto it = records_.find(node.id());
    if (it != records_.end()) {
        world_->DestroyBody(it->second.body);
        records_.erase(it);
    }
    recorder_.dropGone();
}

// Box2D does not allow bodies to be destroyed inside Step, so scripts, which may destroy nodes,
// are told from here.
void PhysicsWorld::dispatchContacts() { deliverContacts(recorder_.take()); }

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                            bool hitTriggers) const {
    return castRay(*world_, origin, direction, distance, layerMask, hitTriggers);
}

std::optional<RayHit> PhysicsWorld::linecast(Vec2 from, Vec2 to, std::uint32_t layerMask, bool hitTriggers,
                                             bool fromInside) const {
    // From (0, 0) to (3, 4) the direction is (3, 4) and the distance 5, so the ray ends exactly at
    // `to`.
    return castRay(*world_, from, to - from, (to - from).length(), layerMask, hitTriggers, fromInside);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (!layers_.set(layerA, layerB, collide)) {
        logger().error("physics: layer collision " + std::to_string(layerA) + "/" + std::to_string(layerB) +
                       " names a layer outside 0..31; ignored");
        return;
    }
    // Makes Box2D ask the filter again for pairs it has already judged; otherwise touching
    // fixtures would keep the old answer.
    for (auto& [id, record] : records_)
        for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

}  // namespace tv
