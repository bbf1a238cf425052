/*
 * Checks how the data folder is found and made: a given path is created with its parents, an
 * impossible one gives an error naming it, and without one the folder lies under the user's data
 * directory.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/store/data_folder.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

using DataFolderTest = ScratchFolder;

TEST_F(DataFolderTest, OverrideIsMadeWithItsParents) {
    const auto wanted = dir / "a" / "b";
    const DataFolder folder = dataFolder(wanted);
    ASSERT_TRUE(folder) << folder.error;
    EXPECT_EQ(folder.path, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(dataFolder(wanted)) << "an existing folder is fine";
}

TEST_F(DataFolderTest, OverrideThatCannotBeAFolderIsAClearError) {
    const auto file = dir / "taken";
    std::ofstream(file) << "x";
    // The first path is a regular file itself, and the second would need that file as its parent.
    for (const auto& bad : {file, file / "below"}) {
        const DataFolder folder = dataFolder(bad);
        EXPECT_FALSE(folder) << bad;
        EXPECT_TRUE(folder.path.empty());
        EXPECT_NE(folder.error.find(bad.string()), std::string::npos) << folder.error;
    }
}

TEST_F(DataFolderTest, WithoutOverrideItIsTheUsersApplicationFolder) {
    const char* old = ::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer hold the old value after setenv.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    const DataFolder folder = dataFolder(std::nullopt);
    // Restored before the ASSERT, which could return early. A variable that was unset is removed
    // again and not left empty.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(folder) << folder.error;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path));
    EXPECT_EQ(std::filesystem::relative(folder.path, dir).begin()->string(), "Tumbleverse");
}

}  // namespace
