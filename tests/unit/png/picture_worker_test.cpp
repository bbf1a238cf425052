/*
 * Checks PictureWorker, which takes pictures and jobs and hands back results through finished().
 * Results must come in the order of the calls and only once, a failure must not stop later work,
 * and destroying the worker must complete what it was given. finished(true) has to wait for the
 * work handed over so far, since the tests read results and files right after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/png/picture_worker.h"
#include "platform/png/png_file.h"
#include "png_test_images.h"
#include "support/scratch_folder.h"

using namespace tv;

using PictureWorkerTest = ScratchFolder;

TEST_F(PictureWorkerTest, WritesInOrderAndReportsEachWriteOnce) {
    PictureWorker worker;
    // The sizes differ, so pictures saved under each other's names would show.
    const RgbImage a = patternImage(40, 30), b = patternImage(17, 9);
    worker.write(dir / "a.png", a);
    worker.write(dir / "missing" / "b.png", b);  // no such folder
    worker.write(dir / "b.png", b);
    const auto written = worker.finished(true);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].path, dir / "a.png");
    EXPECT_TRUE(written[0].error.empty()) << written[0].error;
    EXPECT_FALSE(written[1].error.empty()) << "a refused write says so";
    EXPECT_TRUE(written[2].error.empty()) << "and the worker goes on";
    EXPECT_EQ(readPng(dir / "a.png")->rgb, a.rgb);
    EXPECT_EQ(readPng(dir / "b.png")->rgb, b.rgb);
    // The first call took the results, so neither form may return them again.
    EXPECT_TRUE(worker.finished(true).empty());
    EXPECT_TRUE(worker.finished(false).empty());
}

TEST_F(PictureWorkerTest, GoingAwayFinishesEveryPictureHandedOver) {
    {
        PictureWorker worker;
        // The worker is destroyed right after the last hand-over, with no call to finished().
        for (int i = 0; i < 5; ++i) worker.write(dir / (std::to_string(i) + ".png"), patternImage(200, 150));
    }
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(readPng(dir / (std::to_string(i) + ".png"))) << i;
}

// What must reach the disk before a picture runs in its turn; it is reported only
// when it fails.
TEST_F(PictureWorkerTest, AJobRunsBeforeThePicturesHandedOverAfterIt) {
    PictureWorker worker;
    // Starting at true makes the check below fail also when the job never runs.
    bool pictureAlreadyThere = true;
    worker.run([&] {
        pictureAlreadyThere = std::filesystem::exists(dir / "a.png");
        return std::string();
    });
    worker.write(dir / "a.png", patternImage(8, 8));
    // A job reports failure through a non-empty string; its entry has no path.
    worker.run([] { return std::string("the disk said no"); });
    const auto written = worker.finished(true);
    EXPECT_FALSE(pictureAlreadyThere);
    ASSERT_EQ(written.size(), 2u) << "the job that did its work says nothing";
    EXPECT_EQ(written[0].path, dir / "a.png");
    EXPECT_TRUE(written[1].path.empty());
    EXPECT_EQ(written[1].error, "the disk said no");
}
