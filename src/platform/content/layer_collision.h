#pragma once

namespace tv {

// A pair of layers whose bodies do (or do not) touch, from scene.json's
// "layerCollisions": [[a, b, false], ...]; kept for the physics world.
struct LayerCollision {
    int a = 0;
    int b = 0;
    bool collide = true;
    bool operator==(const LayerCollision&) const = default;
};

}  // namespace tv
