/*
 * Keeps three sets of names: the keys held now, and those that went down or up since beginFrame. A
 * name enters the edge sets only when the held set really changes, so repeated presses or releases
 * add no edges. Axes are worked out from the held set on demand.
 */
#include "platform/input/key_state.h"

#include <algorithm>
#include <array>
#include <map>

namespace tv {

namespace {

struct AxisKeys {
    std::array<std::string_view, 4> negative;
    std::array<std::string_view, 4> positive;
};

const std::map<std::string_view, AxisKeys, std::less<>>& axes() {
    static const std::map<std::string_view, AxisKeys, std::less<>> table{
        {"Horizontal", {{"left", "a", "pad dpleft", "pad stickleft"}, {"right", "d", "pad dpright", "pad stickright"}}},
        {"Vertical", {{"down", "s", "pad dpdown", "pad stickdown"}, {"up", "w", "pad dpup", "pad stickup"}}},
    };
    return table;
}

}  // namespace

void KeyState::press(std::string_view name) {
    // Key repeat sends more downs for a held key; only the first is an edge.
    if (held_.emplace(name).second) pressed_.emplace(name);
}

void KeyState::release(std::string_view name) {
    auto it = held_.find(name);
    if (it == held_.end()) return;
    held_.erase(it);
    released_.emplace(name);
}

void KeyState::beginFrame() {
    // held_ stays, since a key may be down over many frames.
    pressed_.clear();
    released_.clear();
}

float KeyState::axis(std::string_view name) const {
    auto it = axes().find(name);
    if (it == axes().end()) return 0;
    auto any = [this](const auto& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](std::string_view k) { return held(k); });
    };
    // "left" alone gives 0 - 1 = -1; "left" with "d" gives 1 - 1 = 0.
    return (any(it->second.positive) ? 1.0f : 0.0f) - (any(it->second.negative) ? 1.0f : 0.0f);
}

bool KeyState::isAxis(std::string_view name) { return axes().contains(name); }

}  // namespace tv
