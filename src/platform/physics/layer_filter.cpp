/*
 * Lets two fixtures touch only if both carry a tag and the matrix pairs their layers; an untagged
 * fixture touches nothing.
 */
#include "platform/physics/layer_filter.h"

#include <box2d/b2_fixture.h>

#include "platform/physics/fixture_tag.h"

namespace tv {

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const auto* ta = reinterpret_cast<const FixtureTag*>(a->GetUserData().pointer);
    const auto* tb = reinterpret_cast<const FixtureTag*>(b->GetUserData().pointer);
    return ta && tb && layers_.collide(ta->layer, tb->layer);
}

}  // namespace tv
