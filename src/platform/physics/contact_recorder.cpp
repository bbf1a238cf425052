/*
 * Writes down the contacts that begin during a step and hands them over in one batch afterwards.
 * Entries hold node references, not tags, so they can be kept after a fixture is gone.
 */
#include "platform/physics/contact_recorder.h"

#include <algorithm>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/fixture_tag.h"

namespace tv {

namespace {
const FixtureTag* tagOf(b2Fixture* f) {
    return reinterpret_cast<const FixtureTag*>(f->GetUserData().pointer);
}
}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const FixtureTag* ta = tagOf(fa);
    const FixtureTag* tb = tagOf(fb);
    if (!ta || !tb) return;
    BegunContact c{ta->ref, tb->ref, fa->IsSensor() || fb->IsSensor(), {}, {}};
    // Box2D computes no contact points for sensors, so triggers keep zero vectors.
    if (!c.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        for (int i = 0; i < n; ++i) sum += wm.points[i];
        // The mean of the touching points: a box resting on (0, 0) and (2, 0) reports (1, 0).
        if (n > 0) c.point = {sum.x / static_cast<float>(n), sum.y / static_cast<float>(n)};
        c.normal = {wm.normal.x, wm.normal.y};
    }
    pending_.push_back(std::move(c));
}

std::vector<BegunContact> ContactRecorder::take() {
    std::vector<BegunContact> out;
    // Swapping empties the list first, so contacts recorded during delivery go into a fresh one.
    out.swap(pending_);
    return out;
}

void ContactRecorder::dropGone() {
    std::erase_if(pending_, [](const BegunContact& c) { return !c.a || !c.b; });
}

}  // namespace tv
