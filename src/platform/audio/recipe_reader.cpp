/*
 * Turns one clip's JSON into a ClipRecipe, or gives the error that stopped it. The clip's own keys
 * are checked first; then the one form present goes to the tune or layer reader, which fills the
 * recipe and reports through a shared optional error.
 */
#include "platform/audio/recipe_reader.h"

#include "platform/audio/object_reader.h"
#include "platform/audio/sound_reader.h"
#include "platform/audio/tune_reader.h"

namespace tv {

std::variant<ClipRecipe, ContentError> readClipRecipe(const Json& clip, const std::string& file,
                                                      const std::string& path) {
    if (auto e = expectObject(clip, file, path)) return *e;
    ClipRecipe recipe;
    ObjectReader r(clip, file, path);
    r.flag("loop", recipe.loops);
    const Json* layers = r.take("layers");
    const Json* tune = r.take("tune");
    if (auto e = r.finish()) return *e;
    // Equal sides mean both forms or neither. Past this line a null `tune` therefore guarantees
    // that `layers` is set.
    if ((layers != nullptr) == (tune != nullptr))
        return ContentError{file, path, "expected exactly one of \"layers\" or \"tune\""};
    std::optional<ContentError> error;
    if (tune) {
        readTune(*tune, file, r.pathOf("tune"), recipe, error);
    } else if (!layers->is_array() || layers->empty()) {
        error = ContentError{file, r.pathOf("layers"), "expected a non-empty array of layers"};
    } else {
        for (std::size_t i = 0; i < layers->size() && !error; ++i) {
            Layer layer;
            // Set before readLayer so that a "seed" key can replace it; the first layer starts
            // from 1, the second from 2.
            layer.seed = static_cast<std::uint32_t>(i + 1);
            readLayer((*layers)[i], file, jsonPathChild(r.pathOf("layers"), i), layer, error);
            recipe.layers.push_back(layer);
        }
    }
    if (error) return *error;
    return recipe;
}

}  // namespace tv
