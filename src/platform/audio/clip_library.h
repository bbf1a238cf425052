#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/content/content_error.h"

namespace tv {

// The game's clips by name, synthesized from the recipes of a sounds file
// ({"clips": {"name": recipe}}, see docs/sounds.md) when it is loaded.
// Load before any Mixer plays: a mixer keeps pointers to the clips.
class ClipLibrary {
public:
    // Adds (or replaces) every clip of the file, or none of them when the file
    // has an error.
    std::optional<ContentError> load(const std::string& jsonText, const std::string& fileName);

    const Clip* find(std::string_view name) const;
    std::vector<std::string> names() const;  // sorted

private:
    std::map<std::string, Clip, std::less<>> clips_;
};

}  // namespace tv
