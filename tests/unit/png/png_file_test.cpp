/*
 * Checks writePng, readPng and pngFileIntact on real files: pixels survive a round trip, the
 * header says 8-bit RGB, a refused write leaves nothing behind and damaged files are turned down.
 * The pictures come from patternImage, and most damaged files are made by cutting or changing the
 * bytes of a good one. Error texts are tested for the name of the file they are about, not for
 * their full wording.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/png/png_file.h"
#include "png_test_images.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to make them comparable.
    std::sort(out.begin(), out.end());
    return out;
}

using PngFile = ScratchFolder;

TEST_F(PngFile, RoundTripKeepsEveryPixel) {
    // These are the smallest picture, one whose rows of 9 bytes would show any padding, and a
    // larger one. All use the same file name, so the later rounds also replace a file.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 5}, {372, 370}}) {
        const RgbImage image = patternImage(w, h);
        const auto file = dir / "die_bee.png";
        std::string error;
        ASSERT_TRUE(writePng(file, image, &error)) << error;
        const auto back = readPng(file, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->rgb, image.rgb) << w << "x" << h;
    }
}

TEST_F(PngFile, WritesAn8BitRgbPngAndNothingElse) {
    ASSERT_TRUE(writePng(dir / "a.png", patternImage(4, 2)));
    const std::string bytes = readBytes(dir / "a.png");
    // The signature takes 8 bytes, the chunk's length and type 8, width and height 4 each. That
    // puts the bit depth at byte 24 and the colour type at 25, and this check keeps both reads
    // inside the string.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"a.png"}) << "no temp file stays behind";
}

TEST_F(PngFile, ReplacesAnExistingFile) {
    const auto file = dir / "die_a.png";
    ASSERT_TRUE(writePng(file, patternImage(10, 10)));
    // The second picture has another size, so reading back 2 by 3 proves that the first one is
    // gone.
    ASSERT_TRUE(writePng(file, patternImage(2, 3)));
    const auto back = readPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 2);
    EXPECT_EQ(back->height, 3);
}

TEST_F(PngFile, RefusedWritesSayWhyAndLeaveNoFiles) {
    std::filesystem::create_directory(dir / "taken.png");
    RgbImage shortBuffer = patternImage(4, 4);
    // A 4 by 4 picture needs 48 bytes, so the size no longer fits the buffer.
    shortBuffer.rgb.resize(10);
    const struct {
        const char* what;
        std::filesystem::path file;
        RgbImage image;
        // Text that the error must contain, here a part of the target path.
        const char* mention;
    } cases[] = {
        {"missing folder", dir / "no" / "such" / "x.png", patternImage(2, 2), "no/such"},
        {"target is a folder", dir / "taken.png", patternImage(2, 2), "taken.png"},
        {"empty picture", dir / "empty.png", RgbImage{}, "empty.png"},
        {"short pixel buffer", dir / "short.png", shortBuffer, "short.png"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writePng(c.file, c.image, &error)) << c.what;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
    }
    // The folder made at the start is the only entry allowed: no temp file and no half-written
    // picture from any case.
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"taken.png"});
}

TEST_F(PngFile, BadFilesAreErrorsNamingTheFile) {
    ASSERT_TRUE(writePng(dir / "good.png", patternImage(50, 50)));
    const std::string good = readBytes(dir / "good.png");
    std::string flipped = good;
    // XOR with a non-zero value is sure to change the byte, and the file keeps its length, so only
    // the contents can give the damage away.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
    // The cut at 8 bytes keeps the PNG signature alone, without a single chunk.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"empty.png", ""},
        {"garbage.png", "this is not a picture at all"},
        {"truncated.png", good.substr(0, good.size() / 2)},
        {"flipped.png", flipped},
        {"header-only.png", good.substr(0, 8)},
    };
    for (const auto& [name, bytes] : bad) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        std::string error;
        EXPECT_FALSE(readPng(dir / name, &error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(readPng(dir / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    // The message has to carry the system's reason as well as the name.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// What decoding refuses, the check refuses too, without decoding: the cases a
// kill, a full disk or another program leave behind. It is stricter where libpng
// still reads the image: a file cut just before its end, or with bytes after it.
TEST_F(PngFile, IntactCheckRefusesCutOrDamagedFiles) {
    ASSERT_TRUE(writePng(dir / "good.png", patternImage(372, 370)));
    const std::string good = readBytes(dir / "good.png");
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
    std::string longChunk = good;
    // A chunk's length is stored with the highest byte first, starting right after the signature.
    // IHDR's 13 becomes 0x7f00000d, over two billion bytes.
    longChunk[8] = '\x7f';  // IHDR's length now runs past the end
    // The IEND chunk is 12 bytes long: length, type and checksum, with no data. Cutting 12 bytes
    // removes exactly that chunk, and iend-only.png joins it directly to the signature, so the end
    // is in order but there is no image.
    const struct {
        const char* name;
        std::string bytes;
        bool intact;
    } cases[] = {
        {"whole.png", good, true},
        {"empty.png", "", false},
        {"garbage.png", "this is not a picture at all", false},
        {"signature-only.png", good.substr(0, 8), false},
        {"half.png", good.substr(0, good.size() / 2), false},
        {"no-iend.png", good.substr(0, good.size() - 12), false},
        {"last-byte-cut.png", good.substr(0, good.size() - 1), false},
        {"flipped.png", flipped, false},
        {"length-past-end.png", longChunk, false},
        {"trailing-bytes.png", good + "tail", false},
        {"iend-only.png", good.substr(0, 8) + good.substr(good.size() - 12), false},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(pngFileIntact(dir / c.name), c.intact) << c.name;
        // This holds in one direction only: what the check accepts must decode, while a file it
        // refuses may still be readable.
        EXPECT_TRUE(!c.intact || readPng(dir / c.name).has_value()) << c.name << " passes but does not decode";
    }
    EXPECT_FALSE(pngFileIntact(dir / "missing.png"));
    EXPECT_FALSE(pngFileIntact(dir)) << "a folder";
}

}  // namespace
