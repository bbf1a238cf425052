#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cache/disk_cache.h"
#include "platform/cache/worker_pool.h"
#include "platform/content/content_error.h"
#include "platform/png/rgb_image.h"
#include "platform/render/sprite_raster.h"
#include "platform/render/sprite_shape.h"

namespace tv {

// The sprites images can show, as textures of one renderer. A vector sprite is
// painted when it is first drawn, at the coarsest level (1/2^k of its canvas)
// that still covers the size it is drawn at, on worker threads, and kept in the
// disk cache when there is one. A texture not drawn for a while (its chapter
// gone) is freed and made again when it is next drawn. Pictures can be added at
// run time; they stay until replaced.
class SpriteAtlas {
public:
    // Without a cache folder every sprite is painted anew in each run.
    explicit SpriteAtlas(SDL_Renderer* renderer, std::optional<std::filesystem::path> cacheFolder = std::nullopt);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Adds (or replaces) every sprite of a sprites.json text; `file` names it in
    // errors. Nothing changes when the text has an error.
    std::optional<ContentError> load(std::string_view text, const std::string& file);
    // The same for sprites parsed already (parseSpriteFile).
    void add(std::vector<SpriteDef> defs);
    // A picture as a sprite, e.g. a saved screenshot; replaces one of that name.
    bool addImage(const std::string& name, const RgbImage& image);

    bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    std::vector<std::string> names() const;

    // The texture for drawing `name` over `pixelsW` x `pixelsH` output pixels.
    // When it has not been painted that fine yet, the painting starts and what
    // there is comes back (null for a sprite never painted): settle() then.
    SDL_Texture* request(std::string_view name, float pixelsW, float pixelsH);
    // Waits for the paintings request() started and turns them into textures;
    // true when any came, so the frame is drawn again with them. Also frees the
    // textures no frame has drawn in the last kKeepDraws calls.
    bool settle();
    // The texture at the sprite's full canvas size, painted now if need be;
    // null when there is none.
    SDL_Texture* texture(std::string_view name);

    // Textures alive now and their pixels: what the atlas holds in memory.
    int textureCount() const;
    std::int64_t texturePixels() const;

    static constexpr std::uint64_t kKeepDraws = 600;
    // A canvas of more pixels than this is painted in bands on several workers.
    static constexpr std::int64_t kBandPixels = 64 * 1024;

private:
    struct Entry {
        std::shared_ptr<const SpriteDef> def;  // none for a picture
        std::uint64_t key = 0;                 // the definition's hash
        SDL_Texture* texture = nullptr;
        int level = -1;                        // of `texture`
        int pendingLevel = -1;
        std::vector<std::future<SpritePixels>> bands;  // top to bottom
        bool writeBack = false;                        // painted in bands: the cache is written after
        std::uint64_t lastDraw = 0;
    };

    void start(Entry& entry, int level);
    bool finish(Entry& entry);
    void waitAll();
    void freeTexture(Entry& entry);
    void drop(Entry& entry);

    SDL_Renderer* renderer_;
    std::optional<DiskCache> cache_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<Entry*> pending_;
    std::uint64_t draws_ = 0;
    int threads_;
    // Last: its threads stop before the entries they paint for go.
    WorkerPool workers_;
};

}  // namespace tv
