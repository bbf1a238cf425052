#pragma once
#include "platform/audio/object_reader.h"
#include "platform/audio/recipe.h"

namespace tv {

// The "tune" form: a tempo and voices of notes, turned into one layer per note.
// The recipe's length is the longest voice, rests included, so a looping tune
// comes round on the beat.
void readTune(const Json& tune, const std::string& file, const std::string& path, ClipRecipe& out,
              std::optional<ContentError>& error);

}  // namespace tv
