#include "ui_fixture.h"

using namespace tv;
using tv::testing::UiTest;

namespace {

std::string nameOf(const Node* n) { return n ? n->name() : "none"; }

}  // namespace

class HitTest : public UiTest {
protected:
    std::string hit(Vec2 screen) { return nameOf(input.topTarget(screen, scene, view)); }
};

TEST_F(HitTest, LaterSiblingAndChildrenWinOverlaps) {
    Node* back = button("back", {0, 0}, {200, 200});
    button("front", {50, 0}, {100, 100});
    button("child", {-60, 0}, {40, 40}, back);
    const struct {
        Vec2 at;
        const char* want;
    } cases[] = {
        {at(50, 0), "front"},   // both siblings: the later one is drawn on top
        {at(-20, 0), "back"},   // only the first sibling
        {at(-60, 0), "child"},  // a child draws over its parent
        {at(99, 49), "front"},  // edges count
        {at(101, 0), "none"},  {at(0, 101), "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(hit(c.at), c.want) << c.at.x << "," << c.at.y;
}

TEST_F(HitTest, DrawOrderIsDepthFirstNotByDepth) {
    // A deep grandchild of an early sibling stays under a later sibling.
    Node* first = button("first", {0, 0});
    Node* inner = first->addChild(Node::create("inner"));
    button("grandchild", {0, 0}, {100, 100}, inner);
    EXPECT_EQ(hit(at(0, 0)), "grandchild");
    button("later", {0, 0});
    EXPECT_EQ(hit(at(0, 0)), "later");
    first->setAsLastSibling();
    EXPECT_EQ(hit(at(0, 0)), "grandchild");
}

TEST_F(HitTest, SkipsWhatCannotTakeThePointer) {
    button("under", {0, 0});
    Node* hidden = button("hidden", {0, 0});
    hidden->setActive(false);
    button("dull", {0, 0})->get<Button>()->interactable = false;
    button("off", {0, 0})->get<Button>()->enabled = false;
    Node* parentOff = canvas->addChild(Node::create("parentOff"));
    parentOff->setActive(false);
    button("inHiddenParent", {0, 0}, {100, 100}, parentOff);
    Node* plain = canvas->addChild(Node::create("plain"));  // a picture, no button
    plain->add<Image>();
    button("unseen", {0, 0})->get<Image>()->enabled = false;
    EXPECT_EQ(hit(at(0, 0)), "under");
}

TEST_F(HitTest, FollowsRotationAndScale) {
    Node* turned = button("turned", {0, 0}, {200, 20});
    turned->localEuler.z = 90;  // now 20 wide and 200 tall
    EXPECT_EQ(hit(at(0, 90)), "turned");
    EXPECT_EQ(hit(at(90, 0)), "none");

    Node* wide = button("wide", {300, 0}, {10, 10});
    wide->localScale = {4, 1, 1};  // 40 x 10
    EXPECT_EQ(hit(at(318, 0)), "wide");
    EXPECT_EQ(hit(at(300, 8)), "none");

    Node* flat = button("flat", {-300, 0});
    flat->localScale = {0, 1, 1};
    EXPECT_EQ(hit(at(-300, 0)), "none");

    // The parent's transform counts too: a rotated, scaled group.
    Node* group = canvas->addChild(Node::create("group"));
    group->localPosition = {0, 200, 0};
    group->localEuler.z = 45;
    group->localScale = {2, 2, 1};
    button("tilted", {0, 0}, {20, 20}, group);
    EXPECT_EQ(hit(at(0, 200 + 27)), "tilted");  // the corner points up, 28.3 px away
    EXPECT_EQ(hit(at(19, 200 + 19)), "none");   // beside the diamond's edge
}

TEST_F(HitTest, TextBoxIsTheRectangleWithoutAnImage) {
    Node* label = canvas->addChild(Node::create("label"));
    label->add<Button>();
    auto* text = label->add<Text>();
    EXPECT_EQ(hit(at(0, 0)), "none");  // a one-line text has no box
    text->size = {300, 40};
    EXPECT_EQ(hit(at(140, 15)), "label");
    EXPECT_EQ(hit(at(140, 25)), "none");
}

TEST_F(HitTest, UsesTheCamera) {
    button("far", {1000, 0});  // world x 10
    view.camera = {10, 0};
    EXPECT_EQ(hit({568, 320}), "far");
    EXPECT_EQ(hit(at(1000, 0)), "none");
}

TEST_F(HitTest, InputFieldIsATargetWithoutAButton) {
    Node* field = canvas->addChild(Node::create("field"));
    field->add<Image>()->size = {300, 50};
    field->add<InputField>();
    EXPECT_EQ(hit(at(0, 0)), "field");
    field->get<InputField>()->enabled = false;
    EXPECT_EQ(hit(at(0, 0)), "none");
}
