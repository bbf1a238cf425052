#pragma once
#include <optional>
#include <string_view>

namespace tv {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// What a tween uses when the script names no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve at t in [0, 1]: 0 at 0 and 1 at 1; back and elastic curves overshoot between.
float ease(Ease e, float t);

// "OutElastic" -> Ease::OutElastic; nothing for an unknown name.
std::optional<Ease> easeByName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace tv
