/*
 * Checks the key=value settings file: values last beyond the object and beyond an erased store,
 * unreadable lines fall back to defaults, and a failed write still counts for the running program.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/settings_file.h"
#include "platform/store/store.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

using SettingsFileTest = ScratchFolder;

TEST_F(SettingsFileTest, ValuesSurviveAReopenAndAnErasedStore) {
    {
        // The block destroys this object, so the later one has to read its values from disk.
        SettingsFile settings(dir / "settings.txt");
        EXPECT_FALSE(settings.get("language"));
        EXPECT_EQ(settings.getInt("music", 70), 70);
        EXPECT_TRUE(settings.set("language", "English"));
        EXPECT_TRUE(settings.setInt("music", 30));
        EXPECT_TRUE(settings.setInt("music", 40));  // the last write wins
    }
    auto store = Store::open(dir / "store.db");
    store->setInt("levelNo", 3);
    store->eraseAll();
    SettingsFile again(dir / "settings.txt");
    EXPECT_EQ(again.get("language"), "English");
    EXPECT_EQ(again.getInt("music", 70), 40);
}

TEST_F(SettingsFileTest, ABrokenFileGivesDefaultsForWhatItCannotSay) {
    // A value that is no number, an empty key and a line without "=" are passed over; the good
    // line after them still counts.
    std::ofstream(dir / "settings.txt") << "music=abc\n=5\nnothing here\neffects=20\n";
    SettingsFile settings(dir / "settings.txt");
    EXPECT_EQ(settings.getInt("music", 70), 70);
    EXPECT_EQ(settings.getInt("effects", 70), 20);
    // A "=" in the key or a line break in the value could not be read back from such lines, so set
    // refuses both.
    EXPECT_FALSE(settings.set("a=b", "1"));
    EXPECT_FALSE(settings.set("key", "two\nlines"));
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenKeepsTheValueForThisRun) {
    std::ofstream(dir / "taken") << "a file where the folder should be";
    SettingsFile settings(dir / "taken" / "settings.txt");
    // False reports the failed write, yet the next read gives 10 from memory.
    EXPECT_FALSE(settings.setInt("music", 10));
    EXPECT_EQ(settings.getInt("music", 70), 10);
}

}  // namespace
