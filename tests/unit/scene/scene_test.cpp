/*
 * Checks the scene tree: paths, transforms, sibling order, cloning, destruction, templates, the
 * component registry and the mapping between world and screen. Most tests build a small tree of
 * named nodes, change it through Node or Scene and read the result back through paths. Destruction
 * has two stages, which the tests keep apart: references go null when destroy is called, while
 * scripts get onDestroy at the flush.
 */
#include <gtest/gtest.h>

#include "platform/scene/components.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/script.h"

using namespace tv;

namespace {

std::shared_ptr<Node> tree() {
    // root -> a -> {b (inactive) -> c, d}
    auto a = Node::create("a");
    auto b = Node::create("b");
    // Only b is switched off. c stays active in itself but not in the hierarchy, which several
    // tests rely on.
    b->setActive(false);
    b->addChild(Node::create("c"));
    a->addChild(b);
    a->addChild(Node::create("d"));
    return a;
}

// The tolerance absorbs float rounding from rotations, where a sine or cosine is rarely exact.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

}  // namespace

// A part of a path is a child's name or "#" with a child index, so "#0/#0" goes to b and then to
// c. An empty path gives the node itself, a trailing slash is ignored, and "#" without a number
// finds nothing. Inactive nodes are found too.
TEST(NodePaths, FindsByNameIndexAndInactive) {
    auto a = tree();
    struct Case {
        const char* path;
        const char* want;  // null: not found
    } cases[] = {
        {"b/c", "c"}, {"b", "b"}, {"#1", "d"}, {"#0/#0", "c"}, {"b/x", nullptr},
        {"#7", nullptr}, {"", "a"}, {"#", nullptr}, {"d/", "d"},
    };
    for (const auto& c : cases) {
        Node* n = a->find(c.path);
        if (!c.want) {
            EXPECT_EQ(n, nullptr) << c.path;
        } else {
            ASSERT_NE(n, nullptr) << c.path;
            EXPECT_EQ(n->name(), c.want) << c.path;
        }
    }
    EXPECT_FALSE(a->find("b/c")->activeInHierarchy());
    EXPECT_TRUE(a->find("b/c")->activeSelf());
}

TEST(NodeTransform, WorldAndLocalRoundTripThroughRotationAndScale) {
    auto parent = Node::create("p");
    parent->localPosition = {10, 5, -1};
    parent->localEuler.z = 90;
    parent->localScale = {2, 2, 1};
    auto* child = parent->addChild(Node::create("c"));
    child->localPosition = {1, 0, 2};
    // (1,0) scaled by 2 and turned 90 degrees is (0,2), then moved by (10,5).
    expectNear(child->position(), {10, 7, 1});
    EXPECT_NEAR(child->rotation(), 90, 1e-4);

    // The inverse of the case above: (12,5,0) less the parent's (10,5,-1) is (2,0,1), turned back
    // by 90 degrees (0,-2,1), and divided by the scale (0,-1,1).
    child->setPosition({12, 5, 0});
    expectNear(child->localPosition, {0, -1, 1});
    expectNear(child->position(), {12, 5, 0});
    const Vec2 local = child->toLocal({10, 9});
    EXPECT_NEAR(child->toWorld(local).x, 10, 1e-4);
    EXPECT_NEAR(child->toWorld(local).y, 9, 1e-4);
}

TEST(NodeTransform, ReparentKeepsWorldPoseOrLocalValues) {
    auto root = Node::create("root");
    auto* from = root->addChild(Node::create("from"));
    auto* to = root->addChild(Node::create("to"));
    from->localPosition = {3, 0, 0};
    to->localPosition = {-2, 1, 0};
    to->localScale = {0.5f, 0.5f, 1};
    to->localEuler.z = 30;
    auto* n = from->addChild(Node::create("n"));
    n->localPosition = {1, 1, 0};
    n->localEuler.z = 10;

    // With true the world pose stays: (3,0) + (1,1) = (4,1), still turned by 10 degrees and at
    // scale 1, although the new parent is turned by 30 and scaled by 0.5.
    n->setParent(to, true);
    expectNear(n->position(), {4, 1, 0});
    EXPECT_NEAR(n->rotation(), 10, 1e-4);
    EXPECT_NEAR(n->lossyScale().x, 1, 1e-4);

    // With false the local values stay and the world pose follows the new parent. from has no turn
    // or scale, so the world position is the local one plus (3,0,0).
    n->setParent(from, false);
    const Vec3 keptLocal = n->localPosition;
    EXPECT_EQ(n->parent(), from);
    expectNear(n->position(), keptLocal + Vec3{3, 0, 0});
}

TEST(NodeHierarchy, SiblingOrder) {
    auto p = Node::create("p");
    for (const char* name : {"0", "1", "2", "3"}) p->addChild(Node::create(name));
    // 0123 becomes 1230 here, and 3120 after the next line.
    p->find("0")->setAsLastSibling();
    p->find("3")->setAsFirstSibling();
    std::string order;
    for (const auto& c : p->children()) order += c->name();
    EXPECT_EQ(order, "3120");
    EXPECT_EQ(p->find("2")->siblingIndex(), 2u);
    // Both calls would close a loop in the tree; they are refused with a null result.
    EXPECT_EQ(p->addChild(p), nullptr) << "a node cannot be its own child";
    EXPECT_EQ(p->find("1")->addChild(p), nullptr) << "nor a child of its descendant";
}

TEST(NodeClone, DeepCopyWithNewIdentities) {
    auto a = tree();
    a->tag = "die";
    a->layer = 8;
    // Placed on a node below an inactive one, so the copy must reach switched-off branches as
    // well.
    auto* img = a->find("b/c")->add<Image>();
    img->sprite = "star";
    img->color = {1, 0, 0, 0.5f};
    auto copy = a->clone();
    EXPECT_NE(copy->id(), a->id());
    EXPECT_EQ(copy->tag, "die");
    EXPECT_EQ(copy->layer, 8);
    ASSERT_NE(copy->find("b/c"), nullptr);
    EXPECT_NE(copy->find("b/c"), a->find("b/c"));
    EXPECT_FALSE(copy->find("b")->activeSelf());
    auto* copied = copy->find("b/c")->get<Image>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, img);
    EXPECT_EQ(copied->node(), copy->find("b/c"));
    EXPECT_EQ(copied->sprite, "star");
    // Changing the copy must not show in the original, which proves that the two share no
    // component.
    copied->sprite = "moon";
    EXPECT_EQ(img->sprite, "star");
    EXPECT_EQ(copy->find("b/c")->parent(), copy->find("b"));
}

namespace {
struct Probe : ComponentOf<Probe, Script> {
    static constexpr std::string_view kType = "Probe";
    // Must be set before the node is released, as onDestroy() writes through it without a null
    // check.
    int* destroyed = nullptr;
    void onDestroy() override { ++*destroyed; }
};
}  // namespace

TEST(SceneDestroy, DetachesAtOnceReleasesAtFlush) {
    Scene scene;
    int destroyed = 0;
    auto* a = scene.root().addChild(tree());
    a->find("d")->add<Probe>()->destroyed = &destroyed;
    std::vector<std::string> hooked;
    // The hook runs during destroy() for each node of the subtree, parent before child, hence "b"
    // and then "c".
    scene.addDestroyHook([&](Node& n) { hooked.push_back(n.name()); });
    NodeRef ref(a->find("b"));
    NodeRef d(a->find("d"));

    scene.destroy(a->find("b"));
    EXPECT_FALSE(ref) << "a destroyed node reads null at once";
    EXPECT_EQ(a->find("b"), nullptr);
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), hooked);

    // d goes down with its parent: the reference to it is null at once, but its Probe hears
    // nothing until the flush.
    scene.destroy(a);
    EXPECT_FALSE(d);
    EXPECT_EQ(destroyed, 0) << "scripts hear of it when the frame releases it";
    scene.flushDestroyed();
    EXPECT_EQ(destroyed, 1);
}

TEST(SceneDestroy, DestroyNowAndFindActive) {
    Scene scene;
    auto* a = scene.root().addChild(tree());
    EXPECT_EQ(scene.findActive("c"), nullptr) << "c sits under an inactive node";
    EXPECT_EQ(scene.findActive("d"), a->find("d"));
    scene.destroyNow(a->find("d"));
    EXPECT_EQ(scene.findActive("d"), nullptr);
    // The call on the root has no effect.
    scene.destroyNow(&scene.root());
    EXPECT_FALSE(scene.root().destroyed()) << "the top cannot be destroyed";
}

// Each instantiate gives a new copy without a parent, which the caller has to place. An unknown
// name gives null.
TEST(SceneTemplates, InstantiateCopiesThePrototype) {
    Scene scene;
    scene.addTemplate("hit", tree());
    EXPECT_TRUE(scene.hasTemplate("hit"));
    auto one = scene.instantiate("hit");
    auto two = scene.instantiate("hit");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(one->parent(), nullptr);
    EXPECT_EQ(scene.instantiate("nothing"), nullptr);
}

// The name must match in full and equals the made component's typeName(); the prefix "Imag" makes
// nothing.
TEST(Registry, BuiltinsByContentName) {
    auto r = builtinComponents();
    for (const char* name : {"Image", "Text", "BoxCollider", "CircleCollider", "Rigidbody", "Button",
                             "InputField", "Animator", "Camera"}) {
        auto c = r.make(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->typeName(), name);
    }
    EXPECT_EQ(r.make("Imag"), nullptr);
}

#include "platform/scene/view.h"

TEST(ViewMappingTest, CentreCornersAndRoundTrip) {
    // Centre (2,1) and half the view's height in world units: 320 pixels over 3.2 units gives 100
    // per unit. World y grows upwards and screen y downwards, so the top left corner lies at 1 +
    // 3.2, and 568 / 100 = 5.68 to the left of the centre.
    ViewMapping v{{2, 1}, 3.2f};
    EXPECT_FLOAT_EQ(v.pixelsPerUnit(), 100);
    const Vec2 centre = v.worldToScreen({2, 1});
    EXPECT_FLOAT_EQ(centre.x, 568);
    EXPECT_FLOAT_EQ(centre.y, 320);
    const Vec2 topLeft = v.screenToWorld({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 2 - 5.68f);
    EXPECT_FLOAT_EQ(topLeft.y, 1 + 3.2f);
    const Vec2 back = v.worldToScreen(v.screenToWorld({100, 600}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 600, 1e-3);
}
