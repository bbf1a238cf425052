/*
 * Trims one axis of a stretched quad to the whole scale steps around the frame, or hands the span
 * back unchanged where trimming does not apply.
 */
#include "platform/render/quad_cut.h"

#include <algorithm>
#include <numeric>

namespace tv {
namespace {

int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

QuadSpan cutToFrame(QuadSpan span, int frame) {
    if (span.size <= 0 || span.count <= 0 || (span.at >= 0 && span.at + span.size <= frame)) return span;
    const int steps = std::gcd(span.size, span.count);
    const int pixels = span.size / steps, texels = span.count / steps;
    if (texels > kMaxCutStep) return span;
    // Size 2000, count 1000, at -500, frame 1136: steps of 2 pixels, 249 up to 819 stay, giving at
    // -2 and size 1140.
    const int first = std::max(0, floorDiv(-span.at, pixels) - 1);
    const int end = std::min(steps, floorDiv(frame - span.at + pixels - 1, pixels) + 1);
    if (end <= first) return span;
    return {span.at + first * pixels, (end - first) * pixels, span.from + first * texels, (end - first) * texels};
}

}  // namespace tv
