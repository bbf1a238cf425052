#pragma once
#include <box2d/b2_world_callbacks.h>

#include "platform/physics/layer_matrix.h"

namespace tv {

// Box2D's own filter bits are 16 wide; the game has 32 layers, so pairs are
// judged here from the fixtures' layers.
class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const LayerMatrix& layers_;
};

}  // namespace tv
