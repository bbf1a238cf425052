#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/png/rgb_image.h"

namespace tv {

// Writes through a temp file in the same folder that is synced and renamed into
// place, so a crash leaves either the old file or the new one, never half of it.
bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string* error = nullptr);

// Any PNG libpng reads comes back as 8-bit RGB; a missing or bad file is nullopt
// with `error` naming the file.
std::optional<RgbImage> readPng(const std::filesystem::path& file, std::string* error = nullptr);

// Whether `file` is a whole PNG with an image: its signature, every chunk's length
// and CRC, IHDR first and IEND last, checked without decoding the image.
bool pngFileIntact(const std::filesystem::path& file);

// Removes the temp files a crash during writePng left in `folder`.
void sweepTempFiles(const std::filesystem::path& folder);

struct PictureFile {
    std::string name;            // file name with its extension
    std::filesystem::path path;
    std::int64_t time;           // nanoseconds since the epoch: birth time, else modification time
};

// Every *.png directly in `folder`, oldest first, ties by name; temp files excluded.
std::vector<PictureFile> listPictures(const std::filesystem::path& folder);

}  // namespace tv
