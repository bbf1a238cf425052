#include "content_test_support.h"
#include "platform/content/content_folder.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

// Candidate folders under one temp root: an install (bin/ with ../share), the
// source tree's folder and the working folder.
class FindContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root.path() / "work");
        previous = fs::current_path();
        fs::current_path(root.path() / "work");
    }
    void TearDown() override { fs::current_path(previous); }

    void makeContent(const std::string& relative) const { root.write(relative + "/scene.json", "{}"); }
    std::optional<fs::path> find(std::optional<fs::path> override = std::nullopt) const {
        return findContentFolder(override, root.path() / "bin/tumbleverse", root.path() / "src/content");
    }
    fs::path at(const std::string& relative) const { return (root.path() / relative).lexically_normal(); }

    TempDir root;
    fs::path previous;
};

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

    fs::create_directories(root.path() / "empty");
    EXPECT_EQ(find(root.path() / "empty"), std::nullopt);
    EXPECT_EQ(find(root.path() / "absent"), std::nullopt);
}

}  // namespace
}  // namespace tv::testing
