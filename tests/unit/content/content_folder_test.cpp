/*
 * Checks how the game finds its content folder and how content split over several files is put
 * together. The search takes the first candidate that holds a scene.json. A kind of content is
 * then read from its main file and from the folder of the same name, and a name may appear in only
 * one of these parts. Errors come back as values with the file and the place in it, so an empty
 * result means success.
 */
#include "content_test_support.h"
#include "platform/content/content_folder.h"
#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

// Candidate folders under one temp root: an install (bin/ with ../share), the
// source tree's folder and the working folder.
class FindContentFolder : public ::testing::Test {
protected:
    // The working folder belongs to the whole process, so the old one is kept and put back in
    // TearDown. That happens before `root` is destroyed, so the process never stands in a folder
    // being removed.
    void SetUp() override {
        fs::create_directories(root.path() / "work");
        previous = fs::current_path();
        fs::current_path(root.path() / "work");
    }
    void TearDown() override { fs::current_path(previous); }

    void makeContent(const std::string& relative) const { root.write(relative + "/scene.json", "{}"); }
    // The second argument is the path of the program; only its folder matters, and no such file is
    // ever made here.
    std::optional<fs::path> find(std::optional<fs::path> override = std::nullopt) const {
        return findContentFolder(override, root.path() / "bin/tumbleverse", root.path() / "src/content");
    }
    // Paths compare element by element, so one that still held ".." would differ from the same
    // place written plainly.
    fs::path at(const std::string& relative) const { return (root.path() / relative).lexically_normal(); }

    TempDir root;
    fs::path previous;
};

// The candidates are filled from the last choice to the first, so each new one has to win over
// those already there: the working folder, the source tree, the install's share folder, then the
// folder beside the program.
TEST_F(FindContentFolder, TakesTheFirstCandidateHoldingSceneJson) {
    EXPECT_EQ(find(), std::nullopt);

    makeContent("work/content");
    EXPECT_EQ(find(), fs::path("content"));

    makeContent("src/content");
    EXPECT_EQ(find(), at("src/content"));

    makeContent("share/tumbleverse/content");
    EXPECT_EQ(find(), at("share/tumbleverse/content"));

    fs::create_directories(root.path() / "bin/content");  // a folder without scene.json does not count
    EXPECT_EQ(find(), at("share/tumbleverse/content"));

    makeContent("bin/content");
    EXPECT_EQ(find(), at("bin/content"));
}

TEST_F(FindContentFolder, OverrideWinsAndMustHoldSceneJson) {
    makeContent("bin/content");
    makeContent("mine");
    EXPECT_EQ(find(root.path() / "mine"), at("mine"));

    // bin/content is still there and would be found without an override, so nullopt shows that a
    // bad override does not fall back to the other candidates.
    fs::create_directories(root.path() / "empty");
    EXPECT_EQ(find(root.path() / "empty"), std::nullopt);
    EXPECT_EQ(find(root.path() / "absent"), std::nullopt);
}

TEST(ContentParts, MainFileFirstThenTheFolderInNameOrder) {
    TempDir dir;
    EXPECT_TRUE(contentParts(dir.path(), "phrases").empty());
    // Written before prologue.json although it sorts after it, so the expected order cannot come
    // from the order of creation.
    dir.write("phrases/settings.json", "{}");
    dir.write("phrases/prologue.json", "{}");
    dir.write("phrases/notes.txt", "not data");
    dir.write("phrases.json", "{}");
    dir.write("sprites.json", "{}");
    const std::vector<fs::path> expected{"phrases.json", "phrases/prologue.json", "phrases/settings.json"};
    EXPECT_EQ(contentParts(dir.path(), "phrases"), expected);
    EXPECT_EQ(contentParts(dir.path(), "sprites"), std::vector<fs::path>{"sprites.json"});
}

TEST(ContentParts, PhrasesFromEveryPartAreLoaded) {
    TempDir dir;
    dir.write("scene.json", R"({"children": []})");
    dir.write("phrases.json", R"({"a": {"Chinese": "甲", "English": "A"}})");
    dir.write("phrases/more.json", R"({"b": {"Chinese": "乙", "English": "B"}})");
    ComponentRegistry registry = testRegistry();
    Scene scene;
    Localization localization;
    ContentLoader loader(registry);
    ASSERT_FALSE(loader.loadFolder(dir.path(), scene, localization).has_value());
    localization.setLanguage("English");
    EXPECT_EQ(localization.text("a"), "A");
    EXPECT_EQ(localization.text("b"), "B");
}

TEST(ContentParts, AnErrorNamesThePartFile) {
    TempDir dir;
    dir.write("scene.json", R"({"children": []})");
    // This phrase has no Chinese text, unlike those in the tests that load. There is no
    // phrases.json either, so the folder's parts are read without a main file.
    dir.write("phrases/broken.json", R"({"b": {"English": "B"}})");
    ComponentRegistry registry = testRegistry();
    Scene scene;
    Localization localization;
    ContentLoader loader(registry);
    auto err = loader.loadFolder(dir.path(), scene, localization);
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->file, "phrases/broken.json");
}

TEST(ContentParts, ANameGivenByTwoPartsIsAnError) {
    TempDir dir;
    dir.write("scene.json", R"({"children": []})");
    dir.write("phrases/a.json", R"({"hello": {"Chinese": "你好", "English": "Hi"}})");
    // Parts are read in name order, so the later file gets the blame and the message names the
    // earlier one. "bye" is new and comes first, so the error must point at the repeated name
    // itself and not just at the file.
    dir.write("phrases/b.json", R"({"bye": {"Chinese": "再见", "English": "Bye"}, "hello": {"Chinese": "嗨", "English": "Hey"}})");
    ComponentRegistry registry = testRegistry();
    Scene scene;
    Localization localization;
    ContentLoader loader(registry);
    auto err = loader.loadFolder(dir.path(), scene, localization);
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->file, "phrases/b.json");
    EXPECT_EQ(err->jsonPath, "/hello");
    EXPECT_THAT(err->message, ::testing::HasSubstr("phrases/a.json"));
}

// PartNames remembers names across calls: "pop" clashes with the first file although another one
// was added in between. Only names inside "clips" are compared; otherwise the second file would
// already clash over "clips" itself.
TEST(ContentParts, NamesAreCheckedInsideTheirMemberObject) {
    PartNames names;
    EXPECT_FALSE(names.add(R"({"clips": {"de": {}, "pop": {}}})", "sounds.json", "clips"));
    EXPECT_FALSE(names.add(R"({"clips": {"fall": {}}})", "sounds/a.json", "clips"));
    auto err = names.add(R"({"clips": {"pop": {}}})", "sounds/b.json", "clips");
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->jsonPath, "/clips/pop");
    EXPECT_FALSE(names.add("{ not json", "sounds/c.json", "clips")) << "left to the part's own loader";
}

}  // namespace
}  // namespace tv::testing
