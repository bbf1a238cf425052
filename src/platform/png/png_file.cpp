/*
 * Joins the PNG codec to the file layer. writePng encodes fully in memory before it touches the
 * disk, so a picture that cannot be encoded leaves the target alone; readPng loads the whole file
 * before decoding it.
 */
#include "platform/png/png_file.h"

#include "platform/png/durable_file.h"
#include "platform/png/png_codec.h"

namespace tv {
namespace {

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string* error) {
    std::string why;
    const auto bytes = encodePng(image, &why);
    // The codec's messages carry no path, so it is added here; the file layer's errors already
    // name theirs.
    if (!bytes) return fail(error, file.string() + ": " + why);
    if (!writeFileDurably(file, *bytes, why)) return fail(error, why);
    return true;
}

std::optional<RgbImage> readPng(const std::filesystem::path& file, std::string* error) {
    std::string why;
    const auto bytes = readWholeFile(file, why);
    if (!bytes) {
        fail(error, why);
        return std::nullopt;
    }
    auto image = decodePng(*bytes, &why);
    if (!image) fail(error, file.string() + ": " + why);
    return image;
}

}  // namespace tv
