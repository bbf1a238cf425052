/*
 * Times the PNG encoder on one made-up 372 by 370 picture, first in memory and then through the
 * file writer. Both benchmarks draw the same picture before their timed loop starts, and its noise
 * comes from a fixed seed, so results from different runs can be compared. The in-memory one also
 * reports the encoded size, which shows whether a gain in speed was paid for with a larger file.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/png/png_codec.h"
#include "platform/png/png_file.h"

namespace {

// A death picture's kind of content: sky gradient, flat ground, outlined shapes
// and a little dither noise, at the default capture size.
tv::RgbImage capturedScene() {
    constexpr int kW = 372, kH = 370;
    tv::RgbImage image{kW, kH, std::vector<std::uint8_t>(kW * kH * 3)};
    std::uint32_t noise = 7;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Unsigned arithmetic wraps, so the generator runs on without undefined behaviour. The
            // shift keeps the top two bits, a dither of 0 to 3, since the low bits of such a
            // generator repeat after short periods.
            noise = noise * 1103515245u + 12345u;
            const int dither = static_cast<int>(noise >> 30);
            std::uint8_t* p = image.at(x, y);
            const double dx = x - 180.0, dy = y - 150.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            // The order of the tests is the drawing order: the ground covers whatever reaches
            // below row 280, and the outline is the ring from 40 to 44 left over by the disc.
            if (y > 280) {
                p[0] = 90, p[1] = 60, p[2] = 40;
            } else if (r < 40) {
                p[0] = 250, p[1] = 220, p[2] = 120;
            } else if (r < 44) {
                p[0] = p[1] = p[2] = 20;
            } else if (x > 250 && x < 300 && y > 200) {
                p[0] = 200, p[1] = 40, p[2] = 60;
            } else {
                // Only rows up to 280 get here, so the sums fit a byte: at y = 280 with dither 3
                // they are 158, 201 and 216.
                p[0] = static_cast<std::uint8_t>(120 + y / 8 + dither);
                p[1] = static_cast<std::uint8_t>(170 + y / 10 + dither);
                p[2] = static_cast<std::uint8_t>(230 - y / 20);
            }
        }
    return image;
}

void BM_PngEncode372x370(benchmark::State& state) {
    const tv::RgbImage image = capturedScene();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = tv::encodePng(image);
        bytes = png->size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncode372x370)->Unit(benchmark::kMillisecond);

// Encode plus the temp file, syncs and rename that make the write safe.
void BM_PngWriteFile372x370(benchmark::State& state) {
    const tv::RgbImage image = capturedScene();
    const auto dir = std::filesystem::temp_directory_path() / ("tv-png-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The name stays the same, so each pass after the first writes over a picture that is already
    // there.
    for (auto _ : state) benchmark::DoNotOptimize(tv::writePng(dir / "die_bench.png", image));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PngWriteFile372x370)->Unit(benchmark::kMillisecond);

}  // namespace
