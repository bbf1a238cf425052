#pragma once
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

// A toy of the settings screen that is not ready yet still shows, greyed, so the
// player sees there is something to unlock.
inline void enableToy(Node* toy, bool enabled) {
    if (!toy) return;
    if (auto* bt = toy->get<Button>()) bt->interactable = enabled;
    constexpr Color kReady{1, 1, 1, 1};
    constexpr Color kStuck{0.62f, 0.62f, 0.66f, 1};
    if (auto* img = toy->get<Image>()) img->color = enabled ? kReady : kStuck;
}

}  // namespace tv
