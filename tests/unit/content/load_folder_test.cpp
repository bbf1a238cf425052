/*
 * Checks that a whole content folder loads into a Scene, a Localization and the loader's own list
 * of layer pairs. The good cases load the fixture folder through LoadFolder and read back nodes,
 * templates, links and phrases. The bad cases write small folders from a table to a temporary
 * directory, load them with a new loader, and compare the returned error's file, JSON path and
 * message with the table row. An empty optional from loadFolder means success, so the error is
 * tested before it is read.
 */
#include <map>

#include "content_test_support.h"
#include "platform/content/content_loader.h"
#include "platform/localization/localization.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace tv::testing {
namespace {

using ::testing::ElementsAre;

const std::filesystem::path kFixture = std::filesystem::path(TV_SOURCE_DIR) / "tests/unit/content/fixtures/game";

// GoogleTest builds a new object of this class for each test, so templates, nodes and phrases from
// one load do not reach the next.
class LoadFolder : public ::testing::Test {
protected:
    std::optional<ContentError> load(const std::filesystem::path& dir) { return loader.loadFolder(dir, scene, local); }

    // Must stay above loader: members are initialised in declaration order, and loader is built
    // from registry.
    ComponentRegistry registry = testRegistry();
    ContentLoader loader{registry};
    Scene scene;
    Localization local;
};

TEST_F(LoadFolder, FixtureFolderFillsSceneTemplatesAndPhrases) {
    auto e = load(kFixture);
    ASSERT_FALSE(e) << e->describe();

    EXPECT_THAT(scene.templateNames(), ElementsAre("crate", "sign", "tips/0_0"));
    EXPECT_NE(scene.instantiate("tips/0_0"), nullptr) << "a folder of templates names them FOLDER/STEM";
    EXPECT_EQ(scene.templateNode("crate")->name(), "crate");
    // The template is looked up as sign although its root node is called signpost, so the key and
    // the node name are separate things.
    EXPECT_EQ(scene.templateNode("sign")->name(), "signpost");
    auto copy = scene.instantiate("crate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get<BoxCollider>()->size, Vec2(0.8f, 0.8f));

    Node& root = scene.root();
    ASSERT_EQ(root.childCount(), 3u);
    EXPECT_EQ(root.child(0)->name(), "Canvas");
    EXPECT_EQ(root.child(0)->localScale, Vec3(0.01f, 0.01f, 1));

    Node* level = root.find("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->tag, "Box");
    EXPECT_EQ(level->localPosition, Vec3(3, 0, 0));
    EXPECT_EQ(level->get<Image>()->sprite, "crate");
    EXPECT_EQ(level->get<Image>()->color, (Color{0, 1, 0, 1}));
    ASSERT_EQ(level->childCount(), 2u);
    // find reaches the lid even though it is inactive.
    EXPECT_FALSE(level->find("lid")->activeSelf());
    EXPECT_EQ(level->find("lid")->localPosition, Vec3(0, 0.4f, 0));
    EXPECT_EQ(level->child(1)->name(), "nail");

    EXPECT_EQ(root.child(2)->name(), "signpost");
    EXPECT_EQ(root.child(2)->get<Image>()->sprite, "crate");
    // A path given to find starts below the node it is called on, so the root's own name is left
    // out.
    EXPECT_NE(root.find("signpost/board"), nullptr);

    EXPECT_THAT(loader.layerCollisions(), ElementsAre(LayerCollision{8, 9, false}, LayerCollision{0, 31, true}));
    EXPECT_TRUE(local.has("title_0"));
    // The test picks no language, so the Chinese text is what a new Localization gives after a
    // load.
    EXPECT_EQ(local.text("sign_0"), "小心");
}

TEST_F(LoadFolder, NodeRefsResolveAgainstTheWholeSceneIncludingLaterNodesAndTemplates) {
    auto e = load(kFixture);
    ASSERT_FALSE(e) << e->describe();
    Node& root = scene.root();

    auto* probe = root.find("Canvas")->get<Probe>();
    EXPECT_EQ(probe->target.get(), root.find("Canvas/playing/bts"));
    ASSERT_EQ(probe->route.size(), 2u);
    EXPECT_EQ(probe->route[0].get(), root.find("level"));  // a later sibling
    EXPECT_EQ(probe->route[1].get(), root.find("Canvas/playing/bts/right"));

    // The signpost in the scene, the prototype and a new copy must all link to this one scene
    // node, compared by address.
    Node* up = root.find("Canvas/playing/up");
    EXPECT_EQ(root.find("signpost")->get<Probe>()->target.get(), up);
    // The prototype's link resolves too, so its runtime copies carry it.
    EXPECT_EQ(scene.templateNode("sign")->get<Probe>()->target.get(), up);
    EXPECT_EQ(scene.instantiate("sign")->get<Probe>()->target.get(), up);
}

// A content folder written file by file, then the error its loading stops at.
struct BadFolder {
    // Ends the test's name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    std::map<std::string, std::string> files;
    const char* file;
    // Path inside the JSON file; empty when the error concerns the file as a whole.
    const char* path;
    std::vector<std::string> words;
};

const char* kScene = R"({"children": [{"name": "Canvas"}]})";

// Enough templates that several threads read them; two are broken, and the first
// by name is the one to report, whichever thread finishes first.
std::map<std::string, std::string> manyTemplatesTwoBroken() {
    std::map<std::string, std::string> files{{"scene.json", kScene}};
    for (int i = 0; i < 40; ++i) {
        // Padding to two digits makes text order match number order. Without it t31 would sort
        // before t7, and the first broken file by name would be the other one.
        const std::string stem = (i < 10 ? "t0" : "t") + std::to_string(i);
        files["templates/" + stem + ".json"] = i == 7 || i == 31 ? "{" : "{}";
    }
    return files;
}

// The error belongs to the file holding the faulty text, not to the one that led there. In
// TemplateCycle, a asks for b and b asks for a again, so the loop closes in templates/b.json. In
// LayerPairOutOfRange the path ends in 1 because the first pair is fine and the second holds 40,
// above the highest layer, 31.
const BadFolder kBadFolders[] = {
    {"NoSceneFile", {{"phrases.json", "{}"}}, "scene.json", "", {"missing"}},
    {"MalformedScene", {{"scene.json", "{\n\"children\": [\n}"}}, "scene.json", "", {"malformed JSON", "line 3"}},
    {"SceneNotObject", {{"scene.json", "[]"}}, "scene.json", "", {"expected an object"}},
    {"UnknownSceneField", {{"scene.json", R"({"kids": []})"}}, "scene.json", "/kids",
     {"unknown field \"kids\"", "children, layerCollisions"}},
    {"SceneChildrenNotArray", {{"scene.json", R"({"children": {}})"}}, "scene.json", "/children",
     {"expected an array of nodes"}},
    {"SceneNodeError", {{"scene.json", R"({"children": [{"name": "a"}, {"layer": -1}]})"}}, "scene.json",
     "/children/1/layer", {"0 to 31"}},
    {"LayerPairOutOfRange", {{"scene.json", R"({"layerCollisions": [[1, 2, true], [1, 40, false]]})"}},
     "scene.json", "/layerCollisions/1", {"[layer, layer, true or false]"}},
    {"LayerPairWithoutFlag", {{"scene.json", R"({"layerCollisions": [[1, 2]]})"}}, "scene.json",
     "/layerCollisions/0", {"[layer, layer, true or false]"}},
    {"LayerPairsNotArray", {{"scene.json", R"({"layerCollisions": 3})"}}, "scene.json", "/layerCollisions",
     {"expected an array"}},
    {"UnresolvableSceneLink",
     {{"scene.json", R"({"children": [{"name": "a", "components": [{"type": "Probe", "target": "Canvas/b"}]}]})"}},
     "scene.json", "/children/0/components/0/target", {"no node at path \"Canvas/b\""}},
    {"UnresolvableTemplateLink",
     {{"scene.json", kScene}, {"templates/t.json", R"({"components": [{"type": "Probe", "target": "Canvas/x"}]})"}},
     "templates/t.json", "/components/0/target", {"no node at path \"Canvas/x\""}},
    {"TemplateFileError", {{"scene.json", kScene}, {"templates/bad.json", R"({"components": [{"type": "Imag"}]})"}},
     "templates/bad.json", "/components/0/type", {"unknown component \"Imag\""}},
    {"MalformedTemplate", {{"scene.json", kScene}, {"templates/bad.json", "{"}}, "templates/bad.json", "",
     {"malformed JSON"}},
    {"FirstOfManyBrokenTemplates", manyTemplatesTwoBroken(), "templates/t07.json", "", {"malformed JSON"}},
    {"TemplateCycle",
     {{"scene.json", kScene}, {"templates/a.json", R"({"template": "b"})"}, {"templates/b.json", R"({"template": "a"})"}},
     "templates/b.json", "/template", {"template cycle: a -> b -> a"}},
    {"SceneUsesUnknownTemplate", {{"scene.json", R"({"children": [{"template": "ghost"}]})"}}, "scene.json",
     "/children/0/template", {"unknown template \"ghost\""}},
    {"BadPhrases", {{"scene.json", kScene}, {"phrases.json", R"({"k": {"Chinese": "中"}})"}}, "phrases.json", "/k",
     {"English"}},
};

class BadContentFolder : public ::testing::TestWithParam<BadFolder> {};

TEST_P(BadContentFolder, StopsAtTheFirstError) {
    TempDir dir;
    for (const auto& [name, text] : GetParam().files) dir.write(name, text);
    const auto registry = testRegistry();
    ContentLoader loader(registry);
    Scene scene;
    Localization local;
    auto e = loader.loadFolder(dir.path(), scene, local);
    // Stops here on success, because reading an empty optional with *e is undefined.
    ASSERT_TRUE(e) << "loaded without an error";
    expectError(*e, GetParam().file, GetParam().path, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Content, BadContentFolder, ::testing::ValuesIn(kBadFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// Together with the NoSceneFile row this fixes scene.json as the one file a folder must have.
TEST_F(LoadFolder, PhrasesAndTemplatesAreOptional) {
    TempDir dir;
    dir.write("scene.json", kScene);
    auto e = load(dir.path());
    ASSERT_FALSE(e) << e->describe();
    EXPECT_EQ(scene.root().childCount(), 1u);
    EXPECT_TRUE(scene.templateNames().empty());
    EXPECT_TRUE(loader.layerCollisions().empty());
}

}  // namespace
}  // namespace tv::testing
