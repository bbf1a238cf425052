#pragma once
#include <string>
#include <variant>

#include "platform/audio/recipe.h"
#include "platform/content/json_document.h"

namespace tv {

// One clip of a sounds file (see docs/sounds.md): either "layers" or "tune".
// `path` is the clip's JSON pointer, used in the error.
std::variant<ClipRecipe, ContentError> readClipRecipe(const Json& clip, const std::string& file,
                                                      const std::string& path);

}  // namespace tv
