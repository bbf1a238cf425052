/*
 * Checks how the JSON text of one node becomes a Node tree, and what error comes back when the
 * text is wrong. Three tables drive the tests: good files with a check to run on the result, the
 * ways to write a colour, and bad files with the expected path and message pieces. Rows go through
 * parseOk or parseBad, which build a new registry and loader for the call, so no row can depend on
 * another or on a template. The last test looks at how unusual keys appear in an error's path.
 */
#include <functional>

#include "content_test_support.h"
#include "platform/content/content_loader.h"
#include "platform/scene/node.h"

namespace tv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The registry and loader end with this call while the returned tree lives on, so the checks below
// work on nodes that have outlived both.
std::shared_ptr<Node> parseOk(const std::string& json) {
    const auto registry = testRegistry();
    ContentLoader loader(registry);
    return parseWith(loader, json);
}

ContentError parseBad(const std::string& json) {
    const auto registry = testRegistry();
    ContentLoader loader(registry);
    return errorWith(loader, json);
}

// ---- good node files ------------------------------------------------------

struct GoodCase {
    // Used as the last part of the test name: unique within the table, with letters, digits or
    // underscores.
    const char* name;
    const char* json;
    // Has to return void, because a failing ASSERT leaves its function with a plain return. It
    // ends this check alone; the caller carries on.
    std::function<void(const Node&)> check;
};

const GoodCase kGood[] = {
    {"NodeFieldsShortForms",
     R"({"name": "player", "tag": "Player", "layer": 8, "active": false,
         "position": [0, 1], "rotation": 30, "scale": [2, 3]})",
     [](const Node& n) {
         EXPECT_EQ(n.name(), "player");
         EXPECT_EQ(n.tag, "Player");
         EXPECT_EQ(n.layer, 8);
         EXPECT_FALSE(n.activeSelf());
         // Two numbers give x and y; z becomes 0.
         EXPECT_EQ(n.localPosition, Vec3(0, 1, 0));
         // A single number turns the node about z, with x and y left at 0.
         EXPECT_EQ(n.localEuler, Vec3(0, 0, 30));
         // For a scale the left-out z becomes 1, not 0, so a flat scale does not squash depth to
         // nothing.
         EXPECT_EQ(n.localScale, Vec3(2, 3, 1));
     }},
    {"NodeFieldsLongForms",
     R"({"name": "p", "position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [1, 2, 4]})",
     [](const Node& n) {
         EXPECT_EQ(n.localPosition, Vec3(1, 2, 3));
         EXPECT_EQ(n.localEuler, Vec3(10, 20, 30));
         EXPECT_EQ(n.localScale, Vec3(1, 2, 4));
     }},
    {"OmittedNodeFieldsKeepDefaults", R"({})",
     [](const Node& n) {
         // No name in the file leaves it empty. A template copy differs: it falls back on the
         // template's name.
         EXPECT_EQ(n.name(), "");
         EXPECT_EQ(n.tag, "Untagged");
         EXPECT_EQ(n.layer, 0);
         EXPECT_TRUE(n.activeSelf());
         EXPECT_EQ(n.localScale, Vec3(1, 1, 1));
         EXPECT_TRUE(n.components().empty());
     }},
    {"Image",
     R"({"components": [{"type": "Image", "enabled": false, "color": [1, 0.5, 0, 0.25],
                         "sprite": "door", "size": [40, 80]}]})",
     [](const Node& n) {
         auto* c = n.get<Image>();
         ASSERT_NE(c, nullptr);
         EXPECT_FALSE(c->enabled);
         // 0.5 and 0.25 have exact binary forms, so the whole colour can be compared without a
         // tolerance.
         EXPECT_EQ(c->color, (Color{1, 0.5f, 0, 0.25f}));
         EXPECT_EQ(c->sprite, "door");
         EXPECT_EQ(c->size, Vec2(40, 80));
     }},
    {"OmittedComponentFieldsKeepDefaults", R"({"components": [{"type": "Image", "sprite": "x"}]})",
     [](const Node& n) {
         auto* c = n.get<Image>();
         ASSERT_NE(c, nullptr);
         // The row writes just the sprite, so enabled, color and size show the values the
         // component starts with.
         EXPECT_TRUE(c->enabled);
         EXPECT_EQ(c->color, Color{});
         EXPECT_EQ(c->size, Vec2(100, 100));
     }},
    {"Text",
     R"({"components": [{"type": "Text", "text": "hi", "key": "title_0", "color": "#000000",
                         "fontSize": 48, "align": "right", "size": [300, 0]}]})",
     [](const Node& n) {
         auto* c = n.get<Text>();
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->text, "hi");
         EXPECT_EQ(c->key, "title_0");
         // Six hex digits carry no alpha, which then becomes 1.
         EXPECT_EQ(c->color, (Color{0, 0, 0, 1}));
         EXPECT_EQ(c->fontSize, 48);
         // The file says "right", while the field holds the enum's number, hence the cast.
         EXPECT_EQ(c->align, static_cast<int>(TextAlign::Right));
         // A height of 0 is accepted for a Text; a BoxCollider size must be above 0, as the bad
         // cases show.
         EXPECT_EQ(c->size, Vec2(300, 0));
     }},
    {"BoxCollider",
     R"({"components": [{"type": "BoxCollider", "enabled": false, "offset": [0.5, -1], "isTrigger": true,
                         "friction": 0.4, "bounciness": 0.2, "world": "plane", "size": [2, 0.5]}]})",
     [](const Node& n) {
         auto* c = n.get<BoxCollider>();
         ASSERT_NE(c, nullptr);
         EXPECT_FALSE(c->enabled);
         EXPECT_EQ(c->offset, Vec2(0.5f, -1));
         EXPECT_TRUE(c->isTrigger);
         // 0.4 and 0.2 have no exact binary form, so these two allow a few units of rounding; the
         // sizes and offsets around them compare exactly.
         EXPECT_FLOAT_EQ(c->friction, 0.4f);
         EXPECT_FLOAT_EQ(c->bounciness, 0.2f);
         EXPECT_EQ(c->world, static_cast<int>(PhysicsWorldKind::Plane));
         EXPECT_EQ(c->size, Vec2(2, 0.5f));
     }},
    {"CircleCollider", R"({"components": [{"type": "CircleCollider", "radius": 0.25, "isTrigger": true}]})",
     [](const Node& n) {
         auto* c = n.get<CircleCollider>();
         ASSERT_NE(c, nullptr);
         EXPECT_FLOAT_EQ(c->radius, 0.25f);
         EXPECT_TRUE(c->isTrigger);
     }},
    {"Rigidbody",
     R"({"components": [{"type": "Rigidbody", "bodyType": "kinematic", "gravityScale": 0, "freezeRotation": true,
                         "simulated": false, "mass": 3, "linearDamping": 0.5, "velocity": [1, -2],
                         "angularVelocity": 90, "world": "plane"}]})",
     [](const Node& n) {
         auto* c = n.get<Rigidbody>();
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->type(), BodyType::Kinematic);
         EXPECT_EQ(c->gravityScale, 0);
         EXPECT_TRUE(c->freezeRotation);
         EXPECT_FALSE(c->simulated);
         EXPECT_EQ(c->mass, 3);
         EXPECT_FLOAT_EQ(c->linearDamping, 0.5f);
         EXPECT_EQ(c->velocity, Vec2(1, -2));
         EXPECT_EQ(c->angularVelocity, 90);
         EXPECT_EQ(c->world, static_cast<int>(PhysicsWorldKind::Plane));
     }},
    {"ButtonAndInputField",
     R"({"components": [{"type": "Button", "enabled": false, "interactable": false},
                        {"type": "InputField", "enabled": true, "text": "yup", "characterLimit": 5}]})",
     [](const Node& n) {
         auto* b = n.get<Button>();
         auto* f = n.get<InputField>();
         ASSERT_NE(b, nullptr);
         ASSERT_NE(f, nullptr);
         EXPECT_FALSE(b->enabled);
         EXPECT_FALSE(b->interactable);
         EXPECT_EQ(f->text, "yup");
         EXPECT_EQ(f->characterLimit, 5);
     }},
    {"AnimatorAndCamera",
     R"({"components": [{"type": "Animator", "enabled": true, "state": "walk", "speed": 2,
                         "transitions": {"die": "dead", "jump": "air"}, "poses": {"walk": "man_walk"}},
                        {"type": "Camera", "halfHeight": 4, "background": "#10203040"}]})",
     [](const Node& n) {
         auto* a = n.get<Animator>();
         auto* c = n.get<Camera>();
         ASSERT_NE(a, nullptr);
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(a->state, "walk");
         EXPECT_EQ(a->speed, 2);
         // ElementsAre checks order as well as content. File order and alphabetical order agree
         // here, so the row holds for either.
         EXPECT_THAT(a->transitions, ElementsAre(Pair("die", "dead"), Pair("jump", "air")));
         EXPECT_THAT(a->poses, ElementsAre(Pair("walk", "man_walk")));
         EXPECT_EQ(c->halfHeight, 4);
         // Two hex digits per channel, each divided by 255: 10 is 16, 20 is 32, 30 is 48 and 40 is
         // 64, the last being alpha.
         EXPECT_EQ(c->background, (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 64 / 255.0f}));
     }},
    {"GameComponentEveryFieldKind",
     R"({"components": [{"type": "Probe", "flag": true, "count": -7, "speed": 1.5, "label": "石桥",
                         "spot": [1, 2], "depth": [1, 2], "tint": [0, 1, 0], "names": ["a", "b"],
                         "steps": [0.5, 1], "table": {"k": "v"}, "target": null, "route": [], "mode": "wild"}]})",
     [](const Node& n) {
         auto* p = n.get<Probe>();
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(p->flag);
         EXPECT_EQ(p->count, -7);
         EXPECT_EQ(p->speed, 1.5f);
         EXPECT_EQ(p->label, "石桥");
         EXPECT_EQ(p->spot, Vec2(1, 2));
         // depth is a Vec3 field given two numbers, so z is filled with 0, as for a node's
         // position.
         EXPECT_EQ(p->depth, Vec3(1, 2, 0));
         EXPECT_EQ(p->tint, (Color{0, 1, 0, 1}));
         EXPECT_THAT(p->names, ElementsAre("a", "b"));
         EXPECT_THAT(p->steps, ElementsAre(0.5f, 1.0f));
         EXPECT_THAT(p->table, ElementsAre(Pair("k", "v")));
         // null is a valid way to write no link, while an empty string is an error (NodeRefEmpty).
         EXPECT_FALSE(p->target);
         EXPECT_TRUE(p->route.empty());
         EXPECT_EQ(p->mode, 1);
     }},
    {"ComponentsKeepTheirOrder",
     R"({"components": [{"type": "BoxCollider"}, {"type": "Image"}, {"type": "BoxCollider", "size": [3, 3]}]})",
     [](const Node& n) {
         ASSERT_EQ(n.components().size(), 3u);
         EXPECT_EQ(n.components()[0]->typeName(), "BoxCollider");
         EXPECT_EQ(n.components()[1]->typeName(), "Image");
         // The cast is not checked at run time. It holds because the third entry is a BoxCollider,
         // and the size [3, 3] tells it apart from the first one.
         EXPECT_EQ(static_cast<BoxCollider&>(*n.components()[2]).size, Vec2(3, 3));
         // Compares addresses, so the component's back link must lead to this very node.
         EXPECT_EQ(n.components()[0]->node(), &n);
     }},
    {"NestedChildrenInOrder",
     R"({"name": "Canvas", "children": [
            {"name": "playing", "children": [{"name": "bts", "active": false}, {"name": "up"}]},
            {"name": "screen"}]})",
     [](const Node& n) {
         ASSERT_EQ(n.childCount(), 2u);
         EXPECT_EQ(n.child(0)->name(), "playing");
         EXPECT_EQ(n.child(1)->name(), "screen");
         Node* bts = n.find("playing/bts");
         ASSERT_NE(bts, nullptr);
         EXPECT_FALSE(bts->activeSelf());
         EXPECT_EQ(bts->parent(), n.child(0));
         // #1 picks a child by its position, counted from 0, so this is the second child of
         // playing.
         EXPECT_EQ(n.find("playing/#1")->name(), "up");
     }},
    {"ChildrenWithEqualNamesStayApart", R"({"children": [{"name": "g"}, {"name": "g", "layer": 3}]})",
     [](const Node& n) {
         // Outside a template copy, equal names do not merge: each entry makes its own child.
         ASSERT_EQ(n.childCount(), 2u);
         EXPECT_EQ(n.child(0)->layer, 0);
         EXPECT_EQ(n.child(1)->layer, 3);
     }},
    {"NodeRefPathsStartAtTheNodeItself",
     R"({"name": "lvl", "components": [{"type": "Probe", "target": "lvl/b/c", "route": ["lvl", "lvl/#0"]}],
         "children": [{"name": "b", "children": [{"name": "c"}]}]})",
     [](const Node& n) {
         auto* p = n.get<Probe>();
         ASSERT_NE(p, nullptr);
         // A link path in the file begins with the node's own name, lvl/b/c, while find starts
         // below the node, b/c. Both must reach the same object.
         EXPECT_EQ(p->target.get(), n.find("b/c"));
         ASSERT_EQ(p->route.size(), 2u);
         EXPECT_EQ(p->route[0].get(), &n);
         EXPECT_EQ(p->route[1].get(), n.find("b"));
         // Although link paths are read as if the node hung under a parent, it comes back without
         // one.
         EXPECT_EQ(n.parent(), nullptr);
     }},
};

class GoodNodeFile : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodNodeFile, Loads) {
    auto node = parseOk(GetParam().json);
    // The checks take a reference, so a null result must stop the test before it is dereferenced.
    ASSERT_NE(node, nullptr);
    GetParam().check(*node);
}

INSTANTIATE_TEST_SUITE_P(Content, GoodNodeFile, ::testing::ValuesIn(kGood),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- colour forms ----------------------------------------------------------

struct ColorCase {
    // A complete JSON value. Strings carry their own quotes, because the test pastes the text
    // straight into a component.
    const char* json;
    Color expected;
};

class ColorForm : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorForm, Parses) {
    auto node = parseOk(std::string(R"({"components": [{"type": "Image", "color": )") + GetParam().json + "}]}");
    ASSERT_NE(node, nullptr);
    const Color c = node->get<Image>()->color;
    const Color e = GetParam().expected;
    // Channel by channel with a tolerance, because 204 / 255 and 0.8 may differ in the last bit.
    EXPECT_FLOAT_EQ(c.r, e.r);
    EXPECT_FLOAT_EQ(c.g, e.g);
    EXPECT_FLOAT_EQ(c.b, e.b);
    EXPECT_FLOAT_EQ(c.a, e.a);
}

// Hex 80 is 128 and cc is 204, where 204 / 255 is 0.8. Upper and lower case digits may be mixed.
// With no name function, GoogleTest numbers these tests from 0.
INSTANTIATE_TEST_SUITE_P(Content, ColorForm,
                         ::testing::Values(ColorCase{R"("#ff8000")", {1, 128 / 255.0f, 0, 1}},
                                           ColorCase{R"("#FF8000cc")", {1, 128 / 255.0f, 0, 0.8f}},
                                           ColorCase{R"("#00000000")", {0, 0, 0, 0}},
                                           ColorCase{"[0.2, 0.4, 0.6]", {0.2f, 0.4f, 0.6f, 1}},
                                           ColorCase{"[0, 0, 0, 0.5]", {0, 0, 0, 0.5f}}));

// ---- bad node files --------------------------------------------------------

struct BadCase {
    const char* name;
    const char* json;
    // JSON Pointer to the place at fault, counted from 0 in arrays and empty for the whole file. A
    // fixed-size value such as a position or colour is named as a whole, so a wrong second number
    // gives /position. A list or map names its element, as in /components/0/names/1 or
    // /components/0/poses/walk. A missing field names the object that lacks it, /components/0.
    const char* path;
    // Pieces of the message rather than its full text, which leaves room to reword the rest.
    std::vector<std::string> words;
};

const BadCase kBad[] = {
    {"MalformedJsonGivesLineAndColumn", "{\n  \"name\": \"a\",\n  \"layer\": x\n}", "",
     {"malformed JSON", "line 3", "column"}},
    {"TrailingComma", "{\"name\": \"a\",}", "", {"malformed JSON", "line 1"}},
    {"EmptyFile", "", "", {"malformed JSON"}},
    {"RootIsNotAnObject", "[1, 2]", "", {"expected an object (a node)"}},
    {"DuplicateKey", R"({"components": [{"type": "Image", "size": [1, 1], "size": [2, 2]}]})",
     "/components/0/size", {"duplicate key"}},
    {"UnknownNodeField", R"({"nmae": "a"})", "/nmae", {"unknown field \"nmae\" of node", "known: ", "name"}},
    {"NameNotAString", R"({"name": 3})", "/name", {"expected a string"}},
    {"LayerOutOfRange", R"({"layer": 32})", "/layer", {"layer number from 0 to 31"}},
    {"LayerNotWhole", R"({"layer": 1.5})", "/layer", {"layer number"}},
    {"ActiveNotBool", R"({"active": "yes"})", "/active", {"expected true or false"}},
    {"PositionTooShort", R"({"position": [1]})", "/position", {"expected an array of 2 or 3 numbers"}},
    {"PositionTooLong", R"({"position": [1, 2, 3, 4]})", "/position", {"2 or 3 numbers"}},
    {"PositionHoldsAString", R"({"position": [1, "2"]})", "/position", {"2 or 3 numbers"}},
    {"RotationWithTwoAngles", R"({"rotation": [0, 30]})", "/rotation", {"a number", "an array of 3 numbers"}},
    {"ScaleNotArray", R"({"scale": 2})", "/scale", {"2 or 3 numbers"}},
    {"ComponentsNotArray", R"({"components": {"type": "Image"}})", "/components", {"expected an array of components"}},
    {"ComponentNotObject", R"({"components": ["Image"]})", "/components/0", {"expected an object"}},
    {"ComponentWithoutType", R"({"components": [{"size": [1, 1]}]})", "/components/0", {"missing \"type\""}},
    {"ComponentTypeNotString", R"({"components": [{"type": 1}]})", "/components/0/type", {"component name"}},
    {"UnknownComponent", R"({"components": [{"type": "Imag"}]})", "/components/0/type",
     {"unknown component \"Imag\"", "Image", "Probe"}},
    {"UnknownComponentField", R"({"components": [{"type": "Image", "sise": [1, 1]}]})", "/components/0/sise",
     {"unknown field \"sise\" of Image", "(known: enabled, color, sprite, size)"}},
    {"FieldNotDescribedByThatType", R"({"components": [{"type": "Rigidbody", "enabled": false}]})",
     "/components/0/enabled", {"unknown field \"enabled\" of Rigidbody"}},
    {"SignalIsNotContent", R"({"components": [{"type": "Button", "onClick": "go"}]})", "/components/0/onClick",
     {"unknown field \"onClick\" of Button"}},
    {"Vec2WrongType", R"({"components": [{"type": "Image", "size": "big"}]})", "/components/0/size",
     {"expected an array of 2 numbers"}},
    {"Vec2WithThree", R"({"components": [{"type": "Image", "size": [1, 2, 3]}]})", "/components/0/size",
     {"2 numbers"}},
    {"FloatWrongType", R"({"components": [{"type": "Text", "fontSize": "32"}]})", "/components/0/fontSize",
     {"expected a number"}},
    {"FloatOverflow", R"({"components": [{"type": "Text", "fontSize": 1e300}]})", "/components/0/fontSize",
     {"expected a number"}},
    {"IntNotWhole", R"({"components": [{"type": "InputField", "characterLimit": 3.5}]})",
     "/components/0/characterLimit", {"expected a whole number"}},
    {"IntOverflow", R"({"components": [{"type": "InputField", "characterLimit": 10000000000}]})",
     "/components/0/characterLimit", {"expected a whole number"}},
    {"BoolWrongType", R"({"components": [{"type": "Button", "interactable": 1}]})", "/components/0/interactable",
     {"true or false"}},
    {"EnumNotAChoice", R"({"components": [{"type": "Text", "align": "middle"}]})", "/components/0/align",
     {"expected one of \"left\", \"center\", \"right\""}},
    {"EnumAsNumber", R"({"components": [{"type": "Rigidbody", "bodyType": 1}]})", "/components/0/bodyType",
     {"expected one of \"dynamic\", \"kinematic\", \"static\""}},
    {"ColourShortHex", R"({"components": [{"type": "Image", "color": "#ff80"}]})", "/components/0/color",
     {"expected a colour"}},
    {"ColourBadHexDigit", R"({"components": [{"type": "Image", "color": "#gg8000"}]})", "/components/0/color",
     {"expected a colour"}},
    {"ColourWithoutHash", R"({"components": [{"type": "Image", "color": "ff8000"}]})", "/components/0/color",
     {"expected a colour"}},
    {"ColourChannelAboveOne", R"({"components": [{"type": "Image", "color": [1, 0, 0, 2]}]})",
     "/components/0/color", {"from 0 to 1"}},
    {"ColourTooFewChannels", R"({"components": [{"type": "Camera", "background": [1, 0]}]})",
     "/components/0/background", {"expected a colour"}},
    {"MapValueNotString", R"({"components": [{"type": "Animator", "poses": {"walk": 1}}]})",
     "/components/0/poses/walk", {"expected a string"}},
    {"StringListElement", R"({"components": [{"type": "Probe", "names": ["a", 2]}]})", "/components/0/names/1",
     {"expected a string"}},
    {"FloatListElement", R"({"components": [{"type": "Probe", "steps": [1, null]}]})", "/components/0/steps/1",
     {"expected a number"}},
    {"NodeRefEmpty", R"({"components": [{"type": "Probe", "target": ""}]})", "/components/0/target",
     {"node path"}},
    {"NodeRefNotString", R"({"components": [{"type": "Probe", "target": 4}]})", "/components/0/target",
     {"node path"}},
    {"NodeRefUnresolvable", R"({"name": "a", "components": [{"type": "Probe", "target": "a/missing"}]})",
     "/components/0/target", {"no node at path \"a/missing\""}},
    {"NodeRefListUnresolvable",
     R"({"name": "a", "children": [{"name": "b"}], "components": [{"type": "Probe", "route": ["a/b", "a/c"]}]})",
     "/components/0/route/1", {"no node at path \"a/c\""}},
    {"BoxColliderWithoutArea", R"({"components": [{"type": "BoxCollider", "size": [0, 1]}]})",
     "/components/0/size", {"above 0"}},
    {"CircleColliderWithoutRadius", R"({"components": [{"type": "CircleCollider", "radius": -1}]})",
     "/components/0/radius", {"above 0"}},
    {"ChildrenNotArray", R"({"children": {"name": "a"}})", "/children", {"expected an array of nodes"}},
    {"ChildNotObject", R"({"children": [{"name": "a"}, 3]})", "/children/1", {"expected an object (a node)"}},
    {"DeepErrorHasFullPath",
     R"({"children": [{"name": "a"}, {"name": "b", "children": [{"components": [{"type": "CircleCollider", "radius": "r"}]}]}]})",
     "/children/1/children/0/components/0/radius", {"expected a number"}},
    {"UnknownTemplate", R"({"template": "nope"})", "/template", {"unknown template \"nope\""}},
    {"TemplateNotString", R"({"template": ["a"]})", "/template", {"template name"}},
};

class BadNodeFile : public ::testing::TestWithParam<BadCase> {};

// The rows hold no file name: level.json is the name these errors carry when the fault is in the
// node text itself.
TEST_P(BadNodeFile, NamesFilePathAndWhatWasExpected) {
    expectError(parseBad(GetParam().json), "level.json", GetParam().path, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Content, BadNodeFile, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// In a JSON Pointer / separates steps, so a key holding / or ~ has to be escaped: / becomes ~1 and
// ~ becomes ~0. The key a/b~c thus ends the path as a~1b~0c. Doing the slash first and the tilde
// after would give a~01b~0c, which means another key.
TEST(JsonPath, KeysAreEscapedAsJsonPointers) {
    const auto e = parseBad(R"({"components": [{"type": "Image", "a/b~c": 1}]})");
    EXPECT_EQ(e.jsonPath, "/components/0/a~1b~0c");
}

}  // namespace
}  // namespace tv::testing
