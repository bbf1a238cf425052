#pragma once
#include <cmath>

#include "platform/scene/node.h"

namespace tv {

// A z rotation as the chapter's tests read it: degrees in [0, 360), so a cat turned
// by -90 reads 270, "turned" rather than "below 2".
inline float eulerZ(const Node& n) {
    float a = std::fmod(n.localEuler.z, 360.0f);
    if (a < 0) a += 360;
    return a;
}

}  // namespace tv
