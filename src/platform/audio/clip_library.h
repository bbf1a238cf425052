#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/recipe.h"
#include "platform/cache/disk_cache.h"
#include "platform/cache/worker_pool.h"
#include "platform/content/content_error.h"

namespace tv {

// The game's clips by name, read from the recipes of a sounds file
// ({"clips": {"name": recipe}}, see docs/sounds.md). A clip is synthesized the
// first time it is found, or earlier on a worker (makeAllSoon), and kept in the
// disk cache when there is one. Load before any Mixer plays: a mixer keeps
// pointers to the clips.
class ClipLibrary {
public:
    // Without a cache folder every clip is synthesized anew in each run.
    explicit ClipLibrary(std::optional<std::filesystem::path> cacheFolder = std::nullopt);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Adds (or replaces) every clip of the file, or none of them when the file
    // has an error.
    std::optional<ContentError> load(const std::string& jsonText, const std::string& fileName);

    // load() in two steps: the reading may run on any thread, the adding where
    // the library is used.
    struct Entry;
    using Parsed = std::vector<std::pair<std::string, std::shared_ptr<Entry>>>;
    static std::variant<Parsed, ContentError> parse(const std::string& jsonText, const std::string& fileName);
    void add(Parsed clips);

    // The clip, synthesized now if no worker has made it yet. A clip whose layers
    // add up past full scale is scaled under it, and the author is told the first
    // time it is found. Call from the thread that plays.
    const Clip* find(std::string_view name) const;
    bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    std::vector<std::string> names() const;  // sorted

    // Synthesizes on a worker thread every clip the disk cache lacks, so that the
    // first play of each only reads it back; the samples stay in memory only
    // once played. Without a cache folder every clip is made and kept.
    void makeAllSoon();

    // Nothing will be heard (no device is opened): a clip found from now on has
    // its duration, which the mixer's timing needs, but no samples.
    void keepLengthsOnly() { lengthsOnly_ = true; }

    struct Entry {
        ClipRecipe recipe;
        std::string file;
        std::uint64_t key = 0;  // the recipe's hash
        Clip clip;
        float peak = 0;  // before scaling
        std::once_flag made;
        bool told = false;
    };

private:
    static void make(Entry& entry, const DiskCache* cache);
    static void measure(Entry& entry);
    static void putInCache(const Entry& entry, const DiskCache& cache);

    std::optional<DiskCache> cache_;
    std::map<std::string, std::shared_ptr<Entry>, std::less<>> clips_;
    bool lengthsOnly_ = false;
    // Last: its thread stops before the cache it writes to goes.
    WorkerPool worker_{1};
};

}  // namespace tv
