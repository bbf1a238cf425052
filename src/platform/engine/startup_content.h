#pragma once
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/cache/worker_pool.h"
#include "platform/content/content_error.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_shape.h"

namespace tv {

// The sprite and sound parts of a content folder, read and parsed on worker
// threads from the moment the engine starts, while SDL and the window come up.
class StartupContent {
public:
    explicit StartupContent(const std::filesystem::path& contentDir);

    // Waits for the parts and adds them in part order, sprites first; the first
    // error, as loading them one by one would give it.
    std::optional<std::string> addTo(SpriteAtlas& sprites, ClipLibrary& clips);

private:
    struct Part {
        std::filesystem::path name;
        bool read = false;
        std::vector<std::string> names;
        std::optional<ContentError> error;
        std::vector<SpriteDef> sprites;
        ClipLibrary::Parsed clips;
    };
    static Part readSprites(const std::filesystem::path& dir, const std::filesystem::path& part);
    static Part readClips(const std::filesystem::path& dir, const std::filesystem::path& part);

    WorkerPool workers_;
    std::vector<std::future<Part>> spriteParts_;
    std::vector<std::future<Part>> clipParts_;
};

}  // namespace tv
