/*
 * Checks copying a template into a node and changing the copy from the entry that asked for it.
 * Templates are added by name to the fixture's loader, then node files parsed by that same loader
 * refer to them. Adding a template checks its syntax but not what it refers to, so unknown
 * components, missing links and cycles show up when a node uses it.
 */
#include "content_test_support.h"
#include "platform/content/content_loader.h"
#include "platform/scene/node.h"

namespace tv::testing {
namespace {

class TemplateCopy : public ::testing::Test {
protected:
    // The third argument is the file name that errors inside the template carry. A failing ASSERT
    // leaves this helper, not the test that called it.
    void addTemplate(const std::string& name, const std::string& json) {
        auto e = loader.addTemplate(name, json, "templates/" + name + ".json");
        ASSERT_FALSE(e) << e->describe();
    }
    std::shared_ptr<Node> parseOk(const std::string& json) { return parseWith(loader, json); }
    ContentError parseBad(const std::string& json) { return errorWith(loader, json); }

    ComponentRegistry registry = testRegistry();
    ContentLoader loader{registry};
};

TEST_F(TemplateCopy, TakesTheTemplateAndItsOwnFieldsOverride) {
    addTemplate("crate", R"({"tag": "Box", "layer": 3, "position": [1, 1], "scale": [2, 2],
                             "components": [{"type": "Image", "sprite": "crate", "size": [80, 80]}],
                             "children": [{"name": "lid"}]})");
    auto plain = parseOk(R"({"template": "crate"})");
    ASSERT_NE(plain, nullptr);
    // Neither the template nor the entry gives a name, so the template's own is used.
    EXPECT_EQ(plain->name(), "crate");
    EXPECT_EQ(plain->tag, "Box");
    EXPECT_EQ(plain->localScale, Vec3(2, 2, 1));
    ASSERT_EQ(plain->childCount(), 1u);

    auto changed = parseOk(R"({"template": "crate", "name": "c2", "layer": 9, "position": [5, 6], "active": false})");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->name(), "c2");
    EXPECT_EQ(changed->tag, "Box");
    EXPECT_EQ(changed->layer, 9);
    EXPECT_EQ(changed->localPosition, Vec3(5, 6, 0));
    EXPECT_EQ(changed->localScale, Vec3(2, 2, 1));
    EXPECT_FALSE(changed->activeSelf());
    // Each copy is its own: nothing is shared with the other copy.
    EXPECT_NE(plain->get<Image>(), changed->get<Image>());
    EXPECT_NE(plain->child(0), changed->child(0));
}

// Entries are matched by type and turn: the nth Image entry changes the nth Image of the template,
// whatever stands between them. Fields an entry leaves out keep the template's values.
TEST_F(TemplateCopy, ComponentEntriesChangeTheCopysComponentsOfTheirTypeInOrder) {
    addTemplate("pair", R"({"components": [{"type": "Image", "sprite": "a", "size": [1, 1]},
                                            {"type": "BoxCollider"},
                                            {"type": "Image", "sprite": "b", "size": [2, 2]}]})");
    auto n = parseOk(R"({"template": "pair", "components": [
        {"type": "Image", "color": "#ff0000"},
        {"type": "Image", "size": [3, 3]},
        {"type": "Image", "sprite": "c"},
        {"type": "Text", "text": "new"}]})");
    ASSERT_NE(n, nullptr);
    auto images = n->getAll<Image>();
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->sprite, "a");
    EXPECT_EQ(images[0]->size, Vec2(1, 1));
    EXPECT_EQ(images[0]->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(images[1]->sprite, "b");
    EXPECT_EQ(images[1]->size, Vec2(3, 3));
    EXPECT_EQ(images[2]->sprite, "c");
    // Three from the template, plus the third Image entry, which finds no partner, and the Text:
    // 5.
    EXPECT_EQ(n->components().size(), 5u);
    EXPECT_EQ(n->components().back()->typeName(), "Text");
}

// Children are paired by name, again in order. The first two lid entries change the two lids and
// the third adds one; the nail entry asks for a template of its own, so it adds a child and leaves
// the existing nail alone. That gives 3 + 2 = 5.
TEST_F(TemplateCopy, ChildEntriesNamedLikeTheCopysChildrenChangeThem) {
    addTemplate("box", R"({"children": [
        {"name": "lid", "position": [0, 1], "children": [{"name": "knob"}]},
        {"name": "lid", "position": [0, 2]},
        {"name": "nail"}]})");
    addTemplate("other", R"({"tag": "Other"})");
    auto n = parseOk(R"({"template": "box", "children": [
        {"name": "lid", "layer": 1, "children": [{"name": "knob", "layer": 4}]},
        {"name": "lid", "layer": 2},
        {"name": "lid", "layer": 3},
        {"name": "nail", "template": "other"}]})");
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->childCount(), 5u);
    EXPECT_EQ(n->child(0)->layer, 1);
    EXPECT_EQ(n->child(0)->localPosition, Vec3(0, 1, 0));
    // Reached by index because two children are called lid.
    EXPECT_EQ(n->find("#0/knob")->layer, 4);
    EXPECT_EQ(n->find("#0")->childCount(), 1u);
    EXPECT_EQ(n->child(1)->layer, 2);
    EXPECT_EQ(n->child(1)->localPosition, Vec3(0, 2, 0));
    EXPECT_EQ(n->child(2)->name(), "nail");
    EXPECT_EQ(n->child(2)->tag, "Untagged");
    EXPECT_EQ(n->child(3)->name(), "lid");
    EXPECT_EQ(n->child(3)->layer, 3);
    EXPECT_EQ(n->child(4)->name(), "nail");
    EXPECT_EQ(n->child(4)->tag, "Other");
}

TEST_F(TemplateCopy, TemplatesMayCopyTemplates) {
    addTemplate("base", R"({"tag": "Base", "layer": 1, "components": [{"type": "CircleCollider", "radius": 1}]})");
    // base is used twice here without being a cycle, because neither use lies inside base itself.
    addTemplate("mid", R"({"template": "base", "layer": 2, "children": [{"template": "base", "name": "inner"}]})");
    auto n = parseOk(R"({"template": "mid", "components": [{"type": "CircleCollider", "radius": 3}]})");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name(), "mid");
    EXPECT_EQ(n->tag, "Base");
    EXPECT_EQ(n->layer, 2);
    // The override reaches the outer copy alone; inner is a separate copy of base and keeps radius
    // 1.
    EXPECT_EQ(n->get<CircleCollider>()->radius, 3);
    ASSERT_NE(n->find("inner"), nullptr);
    EXPECT_EQ(n->find("inner")->get<CircleCollider>()->radius, 1);
}

TEST_F(TemplateCopy, OverriddenLinksReplaceTheTemplatesPaths) {
    // nowhere names no node, so the parse succeeds because the overrides replace both paths before
    // links are resolved.
    addTemplate("linked", R"({"components": [{"type": "Probe", "target": "nowhere", "route": ["nowhere"]}]})");
    auto m = parseOk(R"({"name": "x", "template": "linked", "children": [{"name": "y"}],
                         "components": [{"type": "Probe", "target": null, "route": ["x/y", "x"]}]})");
    ASSERT_NE(m, nullptr);
    auto* p = m->get<Probe>();
    EXPECT_FALSE(p->target);
    ASSERT_EQ(p->route.size(), 2u);
    EXPECT_EQ(p->route[0].get(), m->find("y"));
    EXPECT_EQ(p->route[1].get(), m.get());
}

TEST_F(TemplateCopy, ErrorsInsideATemplateNameTheTemplatesFile) {
    addTemplate("broken", R"({"children": [{"components": [{"type": "Imag"}]}]})");
    expectError(parseBad(R"({"template": "broken"})"), "templates/broken.json", "/children/0/components/0/type",
                {"unknown component \"Imag\""});
}

TEST_F(TemplateCopy, CyclesAreErrors) {
    // b does not exist yet, which addTemplate accepts.
    addTemplate("a", R"({"template": "b"})");
    addTemplate("b", R"({"children": [{"template": "a"}]})");
    addTemplate("self", R"({"children": [{"children": [{"template": "self"}]}]})");
    // From a: a asks for b, whose child asks for a again, so the error lies in b.json. Starting
    // from b below, the same loop closes in a.json instead.
    expectError(parseBad(R"({"template": "a"})"), "templates/b.json", "/children/0/template",
                {"template cycle: a -> b -> a"});
    expectError(parseBad(R"({"children": [{"template": "b"}]})"), "templates/a.json", "/template",
                {"template cycle: b -> a -> b"});
    expectError(parseBad(R"({"template": "self"})"), "templates/self.json", "/children/0/children/0/template",
                {"template cycle: self -> self"});
}

TEST_F(TemplateCopy, MalformedTemplateIsRefusedWhenAdded) {
    auto e = loader.addTemplate("bad", "{\"name\": }", "templates/bad.json");
    ASSERT_TRUE(e);
    expectError(*e, "templates/bad.json", "", {"malformed JSON", "line 1"});
    // The refused template was not kept, so using its name is an error in the file that asks for
    // it.
    expectError(parseBad(R"({"template": "bad"})"), "level.json", "/template", {"unknown template \"bad\""});
}

}  // namespace
}  // namespace tv::testing
