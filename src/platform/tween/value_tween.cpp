/*
 * Passes a number between two fixed ends to a setter; when relative, `to` is an offset, so from 5
 * with 3 ends at 8.
 */
#include "platform/tween/value_tween.h"

#include <cmath>

namespace tv {

ValueTween::ValueTween(float from, float to, float duration, std::function<void(float)> setter)
    : Tween(duration), from_(from), to_(to), setter_(std::move(setter)) {}

void ValueTween::write(const Frame& frame) {
    const float end = relative() ? from_ + to_ : to_;
    const float k = amount(frame);
    if (setter_) setter_(std::lerp(from_, end, k));
}

}  // namespace tv
