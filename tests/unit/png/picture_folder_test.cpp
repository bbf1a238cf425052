/*
 * Checks listPictures and sweepTempFiles on real files in a scratch folder: which entries count as
 * pictures, in what order they come, and which leftovers are removed. The order rests on file
 * times, so the fixture pauses between files and also sets their modification times by hand. That
 * lets the expectations hold whether or not the filesystem keeps birth times.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/png/png_file.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

void touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

void setModified(const std::filesystem::path& file, std::int64_t seconds) {
    // The two entries are access and modification time. utimensat can't set a birth time, which is
    // what lets a test make the two orders disagree.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

bool keepsBirthTimes(const std::filesystem::path& file) {
    struct statx st {};
    // statx can succeed without a birth time, so the returned mask has to be looked at as well.
    return ::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &st) == 0 && (st.stx_mask & STATX_BTIME);
}

std::vector<std::string> listedNames(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& p : listPictures(dir)) out.push_back(p.name);
    return out;
}

class PictureFolder : public ScratchFolder {
protected:
    // Made in this order, a clock tick apart, with modification times in the same order.
    void makeInOrder(const std::vector<std::string>& names) {
        std::int64_t seconds = 1'700'000'000;
        for (const auto& name : names) {
            touch(dir / name);
            // The time grows before it is used: the first file gets 1'700'000'060, the second
            // 1'700'000'120.
            setModified(dir / name, seconds += 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

TEST_F(PictureFolder, OldestFirstAndOnlyPictures) {
    // The names are out of alphabetical order, so sorting by name would fail here.
    makeInOrder({"die_c.png", "die_a.png", "die_b.png"});
    touch(dir / "notes.txt");
    touch(dir / "die_a.png.partial-77-0");
    touch(dir / "upper.PNG.bak");
    std::filesystem::create_directory(dir / "folder.png");
    std::filesystem::create_directory(dir / "sub");
    touch(dir / "sub" / "deep.png");

    const auto pictures = listPictures(dir);
    ASSERT_EQ(listedNames(dir), (std::vector<std::string>{"die_c.png", "die_a.png", "die_b.png"}));
    EXPECT_EQ(pictures[0].path, dir / "die_c.png");
    EXPECT_LE(pictures[0].time, pictures[1].time);
}

TEST_F(PictureFolder, BirthTimeWinsOverModificationWhereKept) {
    makeInOrder({"first.png", "second.png"});
    // The first file now has the later modification time, so only its birth time can keep it in
    // front.
    setModified(dir / "first.png", 1'800'000'000);
    const std::vector<std::string> expected = keepsBirthTimes(dir / "first.png")
                                                  ? std::vector<std::string>{"first.png", "second.png"}
                                                  : std::vector<std::string>{"second.png", "first.png"};
    EXPECT_EQ(listedNames(dir), expected);
}

TEST_F(PictureFolder, EqualTimesGoByName) {
    // Hard links share one inode, so every time of theirs is equal on any filesystem.
    makeInOrder({"old.png", "m.png"});
    std::filesystem::create_hard_link(dir / "m.png", dir / "z.png");
    // The names appear in the order m, z, b, so b, m, z can only come from comparing names.
    std::filesystem::create_hard_link(dir / "m.png", dir / "b.png");
    EXPECT_EQ(listedNames(dir), (std::vector<std::string>{"old.png", "b.png", "m.png", "z.png"}));
}

TEST_F(PictureFolder, MissingFolderListsNothing) { EXPECT_TRUE(listPictures(dir / "absent").empty()); }

TEST_F(PictureFolder, SweepRemovesOnlyStrayTempFiles) {
    const std::vector<std::string> stray = {"die_bee.png.partial-4242-0", "x.png.partial-1-17"};
    // Each of these lacks part of the pattern: no numbers, only one, letters for the first, an
    // empty second. The last name fits but belongs to a folder.
    const std::vector<std::string> kept = {"die_bee.png", "notes.partial-", "a.partial-12", "b.partial-x-1",
                                           "c.partial-1-", "dir.png.partial-1-1"};
    for (const auto& n : stray) touch(dir / n);
    for (const auto& n : kept) touch(dir / n);
    // The loop above made this one as a plain file; a folder takes its place.
    std::filesystem::remove(dir / "dir.png.partial-1-1");
    std::filesystem::create_directory(dir / "dir.png.partial-1-1");

    sweepTempFiles(dir);
    for (const auto& n : stray) EXPECT_FALSE(std::filesystem::exists(dir / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(dir / n)) << n;
    // A missing folder must pass without an exception.
    sweepTempFiles(dir / "absent");
}

}  // namespace
