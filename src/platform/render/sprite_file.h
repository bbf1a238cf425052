#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/render/sprite_shape.h"

namespace tv {

// Reads the vector sprites of a sprites.json text (see docs/sprites.md). On an
// error `out` is left as it was and the error names the JSON path.
std::optional<ContentError> parseSpriteFile(std::string_view text, const std::string& file,
                                            std::vector<SpriteDef>& out);

}  // namespace tv
