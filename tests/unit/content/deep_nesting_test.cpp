#include <map>

#include "content_test_support.h"
#include "platform/content/content_loader.h"
#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace tv::testing {
namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A node with `depth` generations of children below it, one child each.
std::string childChain(int depth) {
    return repeated(R"({"children": [)", depth) + "{}" + repeated("]}", depth);
}

// A phrase whose value is `depth` arrays inside each other.
std::string arrayTower(int depth) { return R"({"k": )" + repeated("[", depth) + repeated("]", depth) + "}"; }

// Templates t0 .. t(n-1), each a node whose one child is a copy of the next.
std::map<std::string, std::string> templateChain(int n) {
    std::map<std::string, std::string> files{{"scene.json", R"({"children": [{"name": "Canvas"}, {"template": "t0"}]})"}};
    for (int i = 0; i < n; ++i)
        files["templates/t" + std::to_string(i) + ".json"] =
            i + 1 < n ? R"({"children": [{"template": "t)" + std::to_string(i + 1) + R"("}]})" : "{}";
    return files;
}

const std::string kScene = R"({"children": [{"name": "Canvas"}]})";

struct Deep {
    const char* name;
    std::map<std::string, std::string> files;
    std::string file;
    std::string path;
    std::string words;
    friend void PrintTo(const Deep& d, std::ostream* os) { *os << d.name; }
};

class DeepContent : public ::testing::TestWithParam<Deep> {};

// Content this deep is a mistake or an attack; it must end in an error naming
// the place, never in a blown stack or gigabytes of paths.
TEST_P(DeepContent, IsRefusedWithTheFileAndPointer) {
    TempDir dir;
    for (const auto& [name, text] : GetParam().files) dir.write(name, text);
    const auto registry = testRegistry();
    ContentLoader loader(registry);
    Scene scene;
    Localization local;
    auto e = loader.loadFolder(dir.path(), scene, local);
    ASSERT_TRUE(e) << "loaded without an error";
    expectError(*e, GetParam().file, GetParam().path, {GetParam().words});
}

INSTANTIATE_TEST_SUITE_P(
    Content, DeepContent,
    ::testing::Values(
        Deep{"TemplateChildren10000Deep", {{"scene.json", kScene}, {"templates/deep.json", childChain(10000)}},
             "templates/deep.json", repeated("/children/0", 128), "nested deeper than 256 levels"},
        Deep{"PhraseArrays30000Deep", {{"scene.json", kScene}, {"phrases.json", arrayTower(30000)}}, "phrases.json",
             "/k" + repeated("/0", 255), "nested deeper than 256 levels"},
        Deep{"PhraseArrays100000Deep", {{"scene.json", kScene}, {"phrases.json", arrayTower(100000)}}, "phrases.json",
             "/k" + repeated("/0", 255), "nested deeper than 256 levels"},
        Deep{"SceneOneLevelTooDeep", {{"scene.json", R"({"children": [)" + childChain(128) + "]}"}}, "scene.json",
             repeated("/children/0", 128), "nested deeper than 256 levels"},
        // The node naming a template and the copy's root count as a level each.
        Deep{"TemplatesInsideTemplates300Deep", templateChain(300), "templates/t128.json", "",
             "nodes nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeepContentLimit, NestingUpToTheLimitLoads) {
    TempDir dir;
    // The scene's root object and its array are two levels; 127 generations of
    // nodes below fill the other 254.
    dir.write("scene.json", R"({"children": [)" + childChain(126) + "]}");
    dir.write("phrases.json", arrayTower(255).replace(0, 6, R"({"k": {"Chinese": "中", "English": "a"}, "q": )"));
    const auto registry = testRegistry();
    ContentLoader loader(registry);
    Scene scene;
    Localization local;
    auto e = loader.loadFolder(dir.path(), scene, local);
    EXPECT_FALSE(e && e->message.find("nested deeper") != std::string::npos) << e->describe();
}

}  // namespace
}  // namespace tv::testing
