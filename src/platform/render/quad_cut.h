#pragma once

namespace tv {

// One axis of an upright, scaled quad: `size` screen pixels from `at` showing
// `count` texels from `from`.
struct QuadSpan {
    int at, size, from, count;
};

// Steps of more texels than this are too coarse to cut a quad on.
inline constexpr int kMaxCutStep = 16;

// SDL's software renderer stretches the whole of a scaled quad before it clips
// it, so a backdrop scaled well past the frame costs many frames' worth. This
// keeps the part over [0, frame) and one step either side for the filter, cut on
// whole steps of the scale (count : size in lowest terms), so each kept pixel
// samples the texels it sampled before. A span inside the frame, or of steps
// coarser than kMaxCutStep, stays whole.
QuadSpan cutToFrame(QuadSpan span, int frame);

}  // namespace tv
