/*
 * Checks that readPng turns other kinds of PNG into plain 8-bit RGB: a palette, gray with alpha,
 * and 16-bit colour with alpha. The files are written with libpng's simplified interface instead
 * of writePng, so that the reader meets formats made elsewhere. Each test then compares single
 * pixels with the colours it put in.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <fstream>

#include "platform/png/png_file.h"
#include "support/scratch_folder.h"

using namespace tv;

namespace {

// Writes `pixels` (in libpng's `format`) as a PNG with libpng itself, the way
// another program would.
void writeWithLibpng(const std::filesystem::path& file, int width, int height, png_uint_32 format,
                     const void* pixels, const void* colormap = nullptr, int colors = 0) {
    // libpng wants this structure zeroed, with its version set, before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    image.colormap_entries = colors;
    // The first 0 tells libpng not to reduce 16-bit data to 8 bits, so the deep picture stays deep
    // in the file. The second 0 means that the rows are packed without gaps.
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels, 0, colormap)) << image.message;
}

std::array<int, 3> pixel(const RgbImage& image, int x, int y) {
    const auto* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}

int colourType(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The array starts zeroed, so a file that is too short gives 0, which is neither of the types
    // asked for below.
    std::array<char, 26> head{};
    in.read(head.data(), head.size());
    return head[25];
}

using PngFormats = ScratchFolder;

TEST_F(PngFormats, PaletteComesBackAsItsColours) {
    // Three colours of three bytes each. The indices fill the 2 by 2 picture row by row, and
    // colour 1 is used twice.
    const std::array<std::uint8_t, 9> palette = {255, 0, 0, 0, 128, 0, 10, 20, 30};
    const std::array<std::uint8_t, 4> indices = {0, 1, 2, 1};
    const auto file = dir / "palette.png";
    writeWithLibpng(file, 2, 2, PNG_FORMAT_RGB_COLORMAP, indices.data(), palette.data(), 3);
    ASSERT_EQ(colourType(file), 3) << "the fixture must really be a palette file";

    std::string error;
    const auto image = readPng(file, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(pixel(*image, 0, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(*image, 1, 0), (std::array<int, 3>{0, 128, 0}));
    EXPECT_EQ(pixel(*image, 0, 1), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(pixel(*image, 1, 1), (std::array<int, 3>{0, 128, 0}));
}

TEST_F(PngFormats, GrayAndAlphaBecomeRgbOnBlack) {
    // gray, alpha pairs: opaque light, opaque dark, transparent, half covered
    const std::array<std::uint8_t, 8> ga = {200, 255, 17, 255, 255, 0, 255, 128};
    const auto file = dir / "gray-alpha.png";
    writeWithLibpng(file, 4, 1, PNG_FORMAT_GA, ga.data());
    ASSERT_EQ(colourType(file), 4) << "the fixture must really be gray + alpha";

    std::string error;
    const auto image = readPng(file, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->rgb.size(), 12u);
    EXPECT_EQ(pixel(*image, 0, 0), (std::array<int, 3>{200, 200, 200}));
    EXPECT_EQ(pixel(*image, 1, 0), (std::array<int, 3>{17, 17, 17}));
    // The stored gray is 255 but its alpha is 0, so only the black behind it may show.
    EXPECT_EQ(pixel(*image, 2, 0), (std::array<int, 3>{0, 0, 0}));
    const auto half = pixel(*image, 3, 0);
    // White at alpha 128 over black gives about 128 when stored values are blended and about 188
    // in linear light. The range accepts both, but neither full white nor black.
    EXPECT_GT(half[0], 60);
    EXPECT_LT(half[0], 255);
    EXPECT_EQ(half[0], half[1]);
    EXPECT_EQ(half[1], half[2]);
}

TEST_F(PngFormats, SixteenBitRgbaIsCutToEightBits) {
    // Only 0 and 65535 are used, as these ends map to 0 and 255 whatever the gamma conversion does
    // between them.
    const std::array<std::uint16_t, 8> rgba = {65535, 0, 0, 65535, 0, 0, 65535, 65535};
    const auto file = dir / "deep.png";
    writeWithLibpng(file, 2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, rgba.data());

    std::string error;
    const auto image = readPng(file, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(pixel(*image, 0, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(*image, 1, 0), (std::array<int, 3>{0, 0, 255}));
}

}  // namespace
