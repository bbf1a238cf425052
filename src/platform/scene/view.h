#pragma once
#include "platform/scene/math.h"

namespace tv {

// How the camera maps the world onto the design-resolution screen (1136x640,
// y down). Every window size is letter-boxed to this, so input and drawing agree.
struct ViewMapping {
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;

    Vec2 camera;             // world point at the screen's centre
    float halfHeight = 3.2f;  // world units from the centre to the top edge

    float pixelsPerUnit() const { return kHeight / (2 * halfHeight); }
    float halfWidth() const { return halfHeight * kWidth / kHeight; }
    Vec2 worldToScreen(Vec2 w) const {
        const float k = pixelsPerUnit();
        return {(w.x - camera.x) * k + kWidth / 2.0f, kHeight / 2.0f - (w.y - camera.y) * k};
    }
    Vec2 screenToWorld(Vec2 s) const {
        const float k = pixelsPerUnit();
        return {(s.x - kWidth / 2.0f) / k + camera.x, (kHeight / 2.0f - s.y) / k + camera.y};
    }
};

}  // namespace tv
