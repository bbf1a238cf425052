#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/body_record.h"
#include "platform/physics/contact_recorder.h"
#include "platform/physics/layer_filter.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/node_scan.h"
#include "platform/physics/parent_frames.h"
#include "platform/physics/ray_hit.h"
#include "platform/scene/components.h"
#include "platform/scene/scene.h"

class b2World;

namespace tv {

// A Box2D world mirroring the scene's bodies and colliders of one world kind.
// The components stay the truth: each step copies them in, steps, and copies back.
class PhysicsWorld {
public:
    PhysicsWorld(Scene& scene, PhysicsWorldKind kind, Vec2 gravity = {0, -9.81f});
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Syncs the scene in, runs one Box2D step, syncs back and keeps the
    // contacts that began in it (those of an earlier step are forgotten).
    void step(float dt);
    // Gives the kept contacts to the scripts; they may change the scene freely.
    void dispatchContacts();

    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                  bool hitTriggers = false) const;
    // With `fromInside` a collider that holds `from` is hit at once.
    std::optional<RayHit> linecast(Vec2 from, Vec2 to, std::uint32_t layerMask, bool hitTriggers = false,
                                   bool fromInside = false) const;

    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int a, int b) const { return layers_.collide(a, b); }

    std::size_t bodyCount() const { return records_.size(); }
    PhysicsWorldKind kind() const { return kind_; }

private:
    void syncIn(Node& node);
    void collect(Node& node);
    void removeUnseen();
    void forget(Node& node);

    Scene& scene_;
    PhysicsWorldKind kind_;
    LayerMatrix layers_;
    LayerFilter filter_{layers_};
    ContactRecorder recorder_;
    std::unique_ptr<b2World> world_;
    std::unordered_map<std::uint64_t, BodyRecord> records_;
    NodePhysics scan_;  // scratch for the walk
    ParentFrames frames_;  // valid during the walk only
    // The active nodes with physics components, in tree order, as of bodyNodesVersion_.
    std::vector<Node*> bodyNodes_;
    std::uint64_t bodyNodesVersion_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t stepNo_ = 0;
    int destroyHook_ = 0;
};

}  // namespace tv
