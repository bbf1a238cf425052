/*
 * Checks that the disk cache returns bytes only for the key and shape they were written with,
 * treats damaged files as missing, and survives a folder it cannot create. Tests work in a scratch
 * folder, writing through DiskCache and then altering the entry's file directly. The last test
 * checks how the user's cache folder is chosen from the environment.
 */
#include "platform/cache/disk_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <numeric>

#include "support/scratch_folder.h"
#include "platform/cache/cache_folder.h"

namespace tv {
namespace {

using DiskCacheTest = ScratchFolder;

// The bytes count up and wrap at 256, so 4096 of them hold the pattern 0 to 255 sixteen times.
std::vector<std::uint8_t> somePixels() {
    std::vector<std::uint8_t> bytes(4096);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void putText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST_F(DiskCacheTest, GivesBackWhatWasWrittenUnderItsKeyAndShapeOnly) {
    DiskCache cache(dir / "made/on/write");
    EXPECT_FALSE(cache.read(7, 1)) << "nothing written yet";
    ASSERT_TRUE(cache.write(7, 1, somePixels()));
    EXPECT_EQ(cache.read(7, 1), somePixels());
    EXPECT_FALSE(cache.read(7, 2)) << "the same key for another shape is stale";
    EXPECT_FALSE(cache.read(8, 1));
    // Another key that lands in the same file (a collision) does not read as this one.
    std::filesystem::copy_file(cache.fileFor(7), cache.fileFor(9));
    // The copied file is intact, so only a key stored inside it can reveal that it belongs to 7.
    EXPECT_FALSE(cache.read(9, 1));
}

TEST_F(DiskCacheTest, DamagedEntriesReadAsAbsentAndTheNextWriteReplacesThem) {
    // The flipped payload byte keeps the length and header as they were, so only a check of the
    // contents can notice it. The last entry overwrites byte 24 + 7 = 31 to make the stored size
    // enormous.
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages{
        {"empty", [](std::string) { return std::string(); }},
        {"header only", [](std::string s) { return s.substr(0, 48); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 1); }},
        {"trailing bytes", [](std::string s) { return s + "x"; }},
        {"flipped payload byte", [](std::string s) { s.at(s.size() / 2 + 24) ^= 0x40; return s; }},
        {"flipped magic", [](std::string s) { s.at(0) = 'X'; return s; }},
        {"huge size claimed", [](std::string s) { return s.replace(24 + 7, 1, 1, '\x7f'); }},
    };
    DiskCache cache(dir);
    for (const auto& [what, damage] : damages) {
        ASSERT_TRUE(cache.write(3, 5, somePixels()));
        const auto file = cache.fileFor(3);
        putText(file, damage(fileText(file)));
        EXPECT_FALSE(cache.read(3, 5)) << what;
        // Written over the damaged file without deleting it first.
        ASSERT_TRUE(cache.write(3, 5, somePixels())) << what;
        EXPECT_EQ(cache.read(3, 5), somePixels()) << what;
    }
    // Writes leave no temp files behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(DiskCacheTest, AnUnwritableFolderOnlyMakesItSlower) {
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions are.
    putText(dir / "file", "not a folder");
    DiskCache cache(dir / "file" / "below");
    EXPECT_FALSE(cache.write(1, 1, somePixels()));
    EXPECT_FALSE(cache.read(1, 1));
}

TEST(CacheFolder, FollowsXdgThenHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Copied into strings because setenv may invalidate the pointers getenv returned.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    setenv("XDG_CACHE_HOME", "/x/cache", 1);
    setenv("HOME", "/h", 1);
    EXPECT_EQ(userCacheFolder(), std::filesystem::path("/x/cache/tumbleverse"));
    setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(userCacheFolder(), std::filesystem::path("/h/.cache/tumbleverse"));
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(userCacheFolder(), std::filesystem::path("/h/.cache/tumbleverse"));
    unsetenv("HOME");
    EXPECT_FALSE(userCacheFolder());
    // A variable that was unset before is already unset here. The checks above are EXPECTs, so a
    // failure still reaches this restore.
    if (xdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    if (home) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace tv
