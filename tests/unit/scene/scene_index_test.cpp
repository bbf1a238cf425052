/*
 * Checks that a SceneIndex gives current answers for the camera, the scripts and the animators
 * after the tree has changed. Each test keeps one index over a scene, reads it, changes the tree
 * through nodes or the scene, and reads it again. No call tells the index about a change; it has
 * to notice by itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/components.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_index.h"
#include "platform/scene/script.h"

using namespace tv;

namespace {

struct Mover : ComponentOf<Mover, Script> {
    static constexpr std::string_view kType = "Mover";
};

Node* add(Node& parent, const std::string& name) { return parent.addChild(Node::create(name)); }

// Gives one name per listed script, in the index's order, so a node with two scripts would appear
// twice.
std::vector<std::string> scriptNodes(SceneIndex& index) {
    std::vector<std::string> out;
    for (const auto& call : index.scripts()) out.push_back(call.node->name());
    return out;
}

}  // namespace

// Every change below comes after the index was read once: a kept answer that
// missed the change would name the old camera.
TEST(SceneIndex, TheCameraFollowsEveryChangeOfTheTree) {
    using Change = std::function<void(Scene&, Node& a, Node& b)>;
    struct Case {
        const char* what;
        Change change;
        const char* camera;  // "" for none
    } cases[] = {
        {"nothing", [](Scene&, Node&, Node&) {}, "camA"},
        {"its parent turned off", [](Scene&, Node& a, Node&) { a.setActive(false); }, "camB"},
        {"itself turned off", [](Scene&, Node& a, Node&) { a.find("camA")->setActive(false); }, "camB"},
        {"the later one moved first", [](Scene&, Node&, Node& b) { b.setAsFirstSibling(); }, "camB"},
        {"its camera removed",
         [](Scene&, Node& a, Node&) {
             Node* cam = a.find("camA");
             cam->removeComponent(cam->get<Camera>());
         },
         "camB"},
        {"destroyed", [](Scene& s, Node& a, Node&) { s.destroy(a.find("camA")); }, "camB"},
        {"moved below a turned-off node",
         [](Scene&, Node& a, Node& b) {
             b.setActive(false);
             // camB already sits below b, so with camA moved there too no active camera is left.
             // shared() passes an owning pointer, which keeps the node alive while it changes
             // parents.
             b.addChild(a.find("camA")->shared());
         },
         ""},
        {"an earlier one added",
         [](Scene&, Node& a, Node&) {
             Node* early = a.parent()->addChild(Node::create("camEarly"));
             early->add<Camera>();
             // addChild puts the node last, where camA would still win; only moving it to the
             // front makes its camera the first in tree order.
             early->setAsFirstSibling();
         },
         "camEarly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        // Built over an empty tree, so the nodes added below are changes it must pick up as well.
        SceneIndex index(scene.root());
        Node* a = add(scene.root(), "a");
        Node* b = add(scene.root(), "b");
        add(*a, "camA")->add<Camera>();
        add(*b, "camB")->add<Camera>();
        ASSERT_EQ(index.camera()->name(), "camA");
        c.change(scene, *a, *b);
        Node* cam = index.camera();
        EXPECT_EQ(cam ? cam->name() : "", c.camera);
    }
}

TEST(SceneIndex, ScriptsOfActiveNodesInTreeOrderAndAnimatorsEverywhere) {
    Scene scene;
    SceneIndex index(scene.root());
    Node* a = add(scene.root(), "a");
    Node* off = add(scene.root(), "off");
    // The child gets its script before the parent does, yet "a" is expected first: the list
    // follows the tree, not the order of adding.
    add(*a, "a1")->add<Mover>()->enabled = false;
    a->add<Mover>();
    off->add<Mover>();
    off->add<Animator>();
    off->setActive(false);
    EXPECT_EQ(scriptNodes(index), (std::vector<std::string>{"a", "a1"})) << "a disabled script is listed";
    EXPECT_EQ(index.animators().size(), 1u) << "an animator on a turned-off node still counts its time";

    off->setActive(true);
    add(*a, "a0")->add<Mover>();
    a->find("a0")->setAsFirstSibling();
    EXPECT_EQ(scriptNodes(index), (std::vector<std::string>{"a", "a0", "a1", "off"}));
    // Takes a, a0 and a1 out of the list at once, without waiting for flushDestroyed().
    scene.destroy(a);
    EXPECT_EQ(scriptNodes(index), (std::vector<std::string>{"off"}));
}
