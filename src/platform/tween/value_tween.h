#pragma once
#include <functional>

#include "platform/tween/tween.h"

namespace tv {

// Hands an eased number from `from` to `to` to a setter on every update.
class ValueTween : public Tween {
public:
    ValueTween(float from, float to, float duration, std::function<void(float)> setter);

protected:
    void write(const Frame& frame) override;

private:
    float from_, to_;
    std::function<void(float)> setter_;
};

// Only time: what a delayed call or a pause is made of.
class IntervalTween : public Tween {
public:
    explicit IntervalTween(float duration) : Tween(duration) { setEase(Ease::Linear); }

protected:
    void write(const Frame&) override {}
};

}  // namespace tv
