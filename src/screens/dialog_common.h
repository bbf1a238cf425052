#pragma once
#include <charconv>
#include <optional>
#include <string>

#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

// A number carried as an object's name ("1", "-1"); nothing when the name is not one.
inline std::optional<int> nameNumber(const Node* n) {
    if (!n) return std::nullopt;
    const std::string& s = n->name();
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The mini-games' sounds: effects source, restarted.
inline void playClip(const std::string& name, float vol = 0.5f) {
    if (Sound::own) Sound::own->soundAt(name, vol, 0, true);
}

}  // namespace tv
