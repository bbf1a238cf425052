#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/parent_frames.h"
#include "platform/scene/scene.h"

namespace tv {
namespace {

// Bodies are placed from these positions: they must be Node::position() to the bit,
// under turned, scaled and nested parents, for siblings and for a parent's parent.
TEST(ParentFrames, GiveEachNodeItsOwnWorldPosition) {
    Scene scene;
    Node* group = scene.root().addChild(Node::create("group"));
    group->localPosition = {3.3f, -1.7f, 0};
    group->localEuler.z = 33;
    group->localScale = {1.5f, 0.75f, 1};
    Node* inner = group->addChild(Node::create("inner"));
    inner->localPosition = {-0.4f, 2.9f, 0};
    inner->localEuler.z = -71;
    std::vector<Node*> nodes{group, inner};
    for (int i = 0; i < 4; ++i) {
        Node* a = group->addChild(Node::create("a"));
        a->localPosition = {0.37f * i, 1.1f - i, 0};
        Node* b = inner->addChild(Node::create("b"));
        b->localPosition = {5.5f - i, 0.13f * i, 0};
        nodes.push_back(a);
        nodes.push_back(b);
    }
    ParentFrames frames;
    for (int pass = 0; pass < 2; ++pass)
        for (const Node* n : nodes) {
            const Vec2 got = frames.position(*n), want = n->position().xy();
            EXPECT_EQ(got.x, want.x) << n->path();
            EXPECT_EQ(got.y, want.y) << n->path();
        }
    // A parent moved between walks is seen once the frames are cleared.
    inner->localPosition.x += 10;
    frames.clear();
    EXPECT_EQ(frames.position(*nodes.back()).x, nodes.back()->position().x);
}

}  // namespace
}  // namespace tv
