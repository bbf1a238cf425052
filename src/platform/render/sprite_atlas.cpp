/*
 * Keeps one entry per sprite name and turns vector definitions into textures on demand. request()
 * hands back what is there and starts a painting on the workers if that is too coarse; settle()
 * then waits for the results, makes the textures and frees those long unused, so the two
 * alternate, pass by pass. Workers handle pixels and the disk cache, while texture calls stay on
 * the caller's thread. Whatever replaces an entry first lets the pending paintings finish.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/cache/content_hash.h"
#include "platform/log/log.h"
#include "platform/render/sprite_file.h"

namespace tv {
namespace {

// Part of every cache key: a change to how sprites are painted bumps it, so no
// run ever shows an entry painted the old way.
constexpr std::uint32_t kPaintVersion = 1;

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Sprites are stretched over quads of any size.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::uint64_t definitionKey(const SpriteDef& def) {
    ContentHash h;
    // The name is left out, so equal pictures under different names share cache files. The counts
    // of shapes and points keep one list from running into the next.
    h.add(kPaintVersion).add(def.width).add(def.height).add(def.shapes.size());
    auto color = [&h](const Color& c) { h.add(c.r).add(c.g).add(c.b).add(c.a); };
    for (const auto& s : def.shapes) {
        h.add(static_cast<int>(s.kind)).add(s.at.x).add(s.at.y).add(s.size.x).add(s.size.y);
        h.add(s.center.x).add(s.center.y).add(s.radii.x).add(s.radii.y).add(s.radius).add(s.width).add(s.outline);
        h.add(s.points.size());
        for (Vec2 p : s.points) h.add(p.x).add(p.y);
        color(s.fill);
        color(s.outlineColor);
    }
    return h.value();
}

// The coarsest level whose canvas still covers the drawn size.
int levelFor(const SpriteDef& def, float w, float h) {
    if (std::isnan(w) || std::isnan(h)) return 0;
    int level = 0;
    // A canvas 512 wide drawn at 200 gives level 1: its 256 still covers 200, while 128 at level 2
    // would not. Both axes must be covered.
    while (level < kMaxSpriteLevel && spriteLevelSize(def.width, level + 1) >= w &&
           spriteLevelSize(def.height, level + 1) >= h)
        ++level;
    return level;
}

std::uint64_t cacheKey(std::uint64_t defKey, int level) { return ContentHash().add(defKey).add(level).value(); }
std::uint64_t cacheShape(int w, int h) { return static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h); }

SpritePixels paintCached(const SpriteDef& def, std::uint64_t key, int level, const DiskCache* cache) {
    const int w = spriteLevelSize(def.width, level), h = spriteLevelSize(def.height, level);
    const std::uint64_t shape = cacheShape(w, h);
    if (cache) {
        if (auto bytes = cache->read(key, shape); bytes && bytes->size() == static_cast<std::size_t>(w) * h * 4)
            return SpritePixels{w, h, std::move(*bytes)};
    }
    SpritePixels pixels = paintSprite(def, level);
    if (cache) cache->write(key, shape, pixels.rgba);
    return pixels;
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, std::optional<std::filesystem::path> cacheFolder)
    : renderer_(renderer), threads_(WorkerPool::defaultThreads()), workers_(threads_) {
    if (cacheFolder) cache_.emplace(*cacheFolder / "sprites");
}

SpriteAtlas::~SpriteAtlas() {
    for (auto& [name, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

std::optional<ContentError> SpriteAtlas::load(std::string_view text, const std::string& file) {
    std::vector<SpriteDef> defs;
    if (auto err = parseSpriteFile(text, file, defs)) return err;
    add(std::move(defs));
    return std::nullopt;
}

void SpriteAtlas::add(std::vector<SpriteDef> defs) {
    // Pending paintings point at entries and finishing them needs the entry as it was, so this
    // comes before any drop.
    waitAll();
    for (auto& def : defs) {
        Entry& entry = entries_[def.name];
        const std::uint64_t key = definitionKey(def);
        // The definition is tested too, because a picture put over a sprite leaves the old key
        // behind.
        if (entry.def && entry.key == key) continue;  // the same picture: its texture stays good
        drop(entry);
        entry.key = key;
        entry.def = std::make_shared<const SpriteDef>(std::move(def));
    }
}

bool SpriteAtlas::addImage(const std::string& name, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return false;
    // The surface borrows the image's bytes and the texture copies them. The texture is made
    // before the old entry is dropped, so a failure leaves the old sprite in place.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgb.data()), image.width,
                                                          image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24));
    SDL_Texture* texture = surface ? toTexture(renderer_, surface.get()) : nullptr;
    if (!texture) return false;
    waitAll();
    Entry& entry = entries_[name];
    drop(entry);
    entry.texture = texture;
    entry.level = 0;
    return true;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

SDL_Texture* SpriteAtlas::request(std::string_view name, float pixelsW, float pixelsH) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    entry.lastDraw = draws_;
    if (!entry.def) return entry.texture;
    const int want = levelFor(*entry.def, std::abs(pixelsW), std::abs(pixelsH));
    // Lower levels are finer, so a texture sharper than needed is kept.
    if (entry.texture && entry.level <= want) return entry.texture;
    // One painting per entry at a time: if a sprite is drawn small and then large, the larger size
    // is asked for again on the next pass.
    if (entry.pendingLevel < 0) start(entry, want);
    return entry.texture;
}

SDL_Texture* SpriteAtlas::texture(std::string_view name) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    entry.lastDraw = draws_;
    if (entry.def && entry.level != 0) {
        // The first wait clears any painting under way, as start() would overwrite its bands; the
        // second brings in the full-size one.
        waitAll();
        start(entry, 0);
        waitAll();
    }
    return entry.texture;
}

bool SpriteAtlas::settle() {
    bool came = false;
    // finish() stands first so that it runs for every entry, even when came is already true.
    for (Entry* entry : pending_) came = finish(*entry) || came;
    pending_.clear();
    ++draws_;
    for (auto& [name, entry] : entries_)
        if (entry.def && entry.texture && draws_ - entry.lastDraw > kKeepDraws) freeTexture(entry);
#if defined(__GLIBC__)
    // The painted bytes, now in textures, were freed into the workers' arenas,
    // which keep them: hand them back.
    if (came) malloc_trim(0);
#endif
    return came;
}

int SpriteAtlas::textureCount() const {
    int n = 0;
    for (const auto& [name, entry] : entries_) n += entry.texture != nullptr;
    return n;
}

std::int64_t SpriteAtlas::texturePixels() const {
    std::int64_t n = 0;
    for (const auto& [name, entry] : entries_) {
        int w = 0, h = 0;
        if (entry.texture && SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h) == 0)
            n += static_cast<std::int64_t>(w) * h;
    }
    return n;
}

void SpriteAtlas::start(Entry& entry, int level) {
    entry.pendingLevel = level;
    entry.bands.clear();
    const int w = spriteLevelSize(entry.def->width, level), h = spriteLevelSize(entry.def->height, level);
    const std::uint64_t key = cacheKey(entry.key, level);
    const DiskCache* cache = cache_ ? &*cache_ : nullptr;
    // A level of 1024 by 512 is 524288 pixels and makes 8 bands, if there are that many threads;
    // less than twice kBandPixels makes one.
    const int bands = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{w} * h / kBandPixels, 1, threads_));
    std::error_code ec;
    entry.writeBack = false;
    if (bands == 1 || (cache && std::filesystem::exists(cache->fileFor(key), ec))) {
        // One job suits a small canvas or a cached file, and paintCached still paints if the file
        // turns out unusable. The job holds a share of the definition, keeping it alive while it
        // is painted.
        entry.bands.push_back(workers_.run([def = entry.def, key, level, cache] { return paintCached(*def, key, level, cache); }));
    } else {
        // The whole frame waits for its largest sprite: share it out.
        entry.writeBack = cache != nullptr;
        // Neighbouring bands share a bound, so no row is lost or doubled: 10 rows in 3 bands split
        // at 3 and 6.
        for (int i = 0; i < bands; ++i)
            entry.bands.push_back(workers_.run([def = entry.def, level, first = h * i / bands, end = h * (i + 1) / bands] {
                return paintSpriteRows(*def, level, first, end);
            }));
    }
    // Map entries do not move when others are added, so the pointer holds until settle() or
    // waitAll() clears it.
    pending_.push_back(&entry);
}

bool SpriteAtlas::finish(Entry& entry) {
    // Blocks until the worker is done; the bands are then joined in order, top to bottom.
    SpritePixels pixels = entry.bands.front().get();
    for (std::size_t i = 1; i < entry.bands.size(); ++i) {
        SpritePixels band = entry.bands[i].get();
        pixels.rgba.insert(pixels.rgba.end(), band.rgba.begin(), band.rgba.end());
        pixels.height += band.height;
    }
    entry.bands.clear();
    const int level = entry.pendingLevel;
    entry.pendingLevel = -1;
    SurfacePtr surface = surfaceOver(pixels);
    SDL_Texture* texture = surface ? toTexture(renderer_, surface.get()) : nullptr;
    // A failure keeps the old texture and level, and as pendingLevel is cleared, a later request
    // can try again.
    if (!texture) {
        logger().warning("sprite \"" + entry.def->name + "\": cannot make its texture: " + SDL_GetError());
        return false;
    }
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = texture;
    entry.level = level;
    if (entry.writeBack)
        workers_.run([cache = &*cache_, key = cacheKey(entry.key, level), pixels = std::move(pixels)] {
            cache->write(key, cacheShape(pixels.width, pixels.height), pixels.rgba);
        });
    return true;
}

void SpriteAtlas::waitAll() {
    for (Entry* entry : pending_) finish(*entry);
    pending_.clear();
}

void SpriteAtlas::freeTexture(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    // -1 matches no level, so texture() paints the sprite again.
    entry.level = -1;
}

void SpriteAtlas::drop(Entry& entry) {
    freeTexture(entry);
    entry.def.reset();
}

}  // namespace tv
