// Compares a picture the game made with its kept reference: exits 0 when every
// pixel is within TOLERANCE (per channel, 0-255) and at most MAX_DIFFERING of
// them differ at all; otherwise says where they part and exits 1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/png/png_file.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: picture_diff REFERENCE.png ACTUAL.png TOLERANCE MAX_DIFFERING\n");
        return 2;
    }
    std::string error;
    const auto reference = tv::readPng(argv[1], &error);
    const auto actual = reference ? tv::readPng(argv[2], &error) : std::nullopt;
    if (!reference || !actual) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (reference->width != actual->width || reference->height != actual->height) {
        std::fprintf(stderr, "%s is %dx%d, the reference %dx%d\n", argv[2], actual->width, actual->height,
                     reference->width, reference->height);
        return 1;
    }
    const int tolerance = std::atoi(argv[3]);
    const long maxDiffering = std::atol(argv[4]);
    long differing = 0;
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < reference->height; ++y)
        for (int x = 0; x < reference->width; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(reference->at(x, y)[c] - actual->at(x, y)[c]));
            if (d == 0) continue;
            ++differing;
            if (d > worst) worst = d, worstX = x, worstY = y;
        }
    std::printf("%s: %ld pixels differ, the most by %d (at %d,%d)\n", argv[2], differing, worst, worstX, worstY);
    return worst <= tolerance && differing <= maxDiffering ? 0 : 1;
}
