#include "platform/png/png_codec.h"

#include <png.h>


namespace tv {
namespace {

// A picture larger than this is refused rather than allocated.
constexpr std::uint64_t kMaxPixels = 64u * 1024 * 1024;

// The simplified libpng API keeps its setjmp inside libpng, so no error ever
// jumps across our frames; png_image_free is safe on any state.
struct ImageGuard {
    png_image image{};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
    ImageGuard(const ImageGuard&) = delete;
    ImageGuard& operator=(const ImageGuard&) = delete;
};

template <typename T>
std::optional<T> failed(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

std::string libpngMessage(const png_image& image) { return image.message[0] ? image.message : "unknown libpng error"; }

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& image, std::string* error) {
    using Bytes = std::vector<std::uint8_t>;
    if (image.width <= 0 || image.height <= 0)
        return failed<Bytes>(error, "picture has no pixels (" + std::to_string(image.width) + "x" +
                                        std::to_string(image.height) + ")");
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 3;
    if (image.rgb.size() != expected)
        return failed<Bytes>(error, "picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                        " holds " + std::to_string(image.rgb.size()) + " bytes, not " +
                                        std::to_string(expected));
    ImageGuard guard;
    guard.image.width = static_cast<png_uint_32>(image.width);
    guard.image.height = static_cast<png_uint_32>(image.height);
    guard.image.format = PNG_FORMAT_RGB;
    // Pictures are written mid-play: a fast deflate keeps the frame from stalling.
    guard.image.flags = PNG_IMAGE_FLAG_FAST;
    const png_int_32 stride = image.width * 3;

    // Room for the worst case up front, so the picture is compressed only once.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(guard.image);
    Bytes out(size);
    if (!png_image_write_to_memory(&guard.image, out.data(), &size, 0, image.rgb.data(), stride, nullptr))
        return failed<Bytes>(error, "PNG encoding failed: " + libpngMessage(guard.image));
    out.resize(size);
    return out;
}

std::optional<RgbImage> decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    ImageGuard guard;
    if (!png_image_begin_read_from_memory(&guard.image, bytes.data(), bytes.size()))
        return failed<RgbImage>(error, "not a readable PNG: " + libpngMessage(guard.image));
    const std::uint64_t pixels = std::uint64_t{guard.image.width} * guard.image.height;
    if (pixels > kMaxPixels)
        return failed<RgbImage>(error, "PNG too large: " + std::to_string(guard.image.width) + "x" +
                                           std::to_string(guard.image.height));
    guard.image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = static_cast<int>(guard.image.width);
    out.height = static_cast<int>(guard.image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(guard.image));
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&guard.image, &black, out.rgb.data(), 0, nullptr))
        return failed<RgbImage>(error, "broken PNG data: " + libpngMessage(guard.image));
    return out;
}

}  // namespace tv
