/*
 * Turns JSON recipes into playable clips in stages: parse() checks a whole file and builds entries
 * without touching the library, add() puts them in the map, and samples are made when find() or a
 * worker first needs them. With a disk cache the worker only fills that cache, and find() reads
 * the result back into memory. Without one, the worker and find() share the entry's once_flag, so
 * the clip is made once. Entries are shared pointers, so a queued job keeps its entry alive even
 * if add() replaces it.
 */
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/audio/recipe_reader.h"
#include "platform/audio/synth.h"
#include "platform/cache/content_hash.h"
#include "platform/content/json_document.h"
#include "platform/log/log.h"

namespace tv {

namespace {

// Part of every cache key: a change to the synthesizer or the entry's form bumps it.
constexpr std::uint32_t kSynthVersion = 2;
constexpr float kCeiling = 0.99f;

struct Made {
    std::vector<std::int16_t> samples;
    float peak = 0;  // before scaling
};

// Layers that add up past full scale would clip on the device: scaled back to
// just under it before they become 16-bit samples.
Made quantize(const std::vector<float>& samples) {
    Made made;
    for (float s : samples) made.peak = std::max(made.peak, std::abs(s));
    // A peak of 1.5 gives a gain of 0.66, so the loudest sample becomes 0.99 and is stored as
    // 32439. A peak of 0.8 keeps a gain of 1: quiet clips are not raised.
    const float gain = made.peak > 1.0f ? kCeiling / made.peak : 1.0f;
    made.samples.reserve(samples.size());
    for (float s : samples)
        made.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) / kSampleUnit)));
    return made;
}

// A cache entry: the peak (a float), then the samples.
std::vector<std::uint8_t> entryBytes(const Made& made) {
    // Three samples take 4 + 3 * 2 = 10 bytes. Both parts are copied raw, in the machine's own
    // byte order, and fromEntry must read the same layout.
    std::vector<std::uint8_t> bytes(sizeof made.peak + made.samples.size() * sizeof(std::int16_t));
    std::memcpy(bytes.data(), &made.peak, sizeof made.peak);
    std::memcpy(bytes.data() + sizeof made.peak, made.samples.data(), made.samples.size() * sizeof(std::int16_t));
    return bytes;
}

std::optional<Made> fromEntry(const std::vector<std::uint8_t>& bytes) {
    // Refuses an entry too short for the peak or ending in half a sample: 10 bytes hold three
    // samples, 9 are refused. make() then synthesizes the clip as if nothing had been cached.
    if (bytes.size() < sizeof(float) || (bytes.size() - sizeof(float)) % sizeof(std::int16_t) != 0) return std::nullopt;
    Made made;
    std::memcpy(&made.peak, bytes.data(), sizeof made.peak);
    made.samples.resize((bytes.size() - sizeof(float)) / sizeof(std::int16_t));
    std::memcpy(made.samples.data(), bytes.data() + sizeof(float), made.samples.size() * sizeof(std::int16_t));
    return made;
}

}  // namespace

ClipLibrary::ClipLibrary(std::optional<std::filesystem::path> cacheFolder) {
    if (cacheFolder) cache_.emplace(*cacheFolder / "clips");
}

ClipLibrary::~ClipLibrary() = default;

std::optional<ContentError> ClipLibrary::load(const std::string& jsonText, const std::string& fileName) {
    auto parsed = parse(jsonText, fileName);
    if (auto* e = std::get_if<ContentError>(&parsed)) return *e;
    add(std::get<Parsed>(std::move(parsed)));
    return std::nullopt;
}

std::variant<ClipLibrary::Parsed, ContentError> ClipLibrary::parse(const std::string& jsonText,
                                                                   const std::string& fileName) {
    auto parsed = parseJsonDocument(jsonText, fileName);
    if (auto* e = std::get_if<ContentError>(&parsed)) return *e;
    const Json& doc = std::get<Json>(parsed);
    if (!doc.is_object()) return ContentError{fileName, "", "expected an object with \"clips\""};
    for (const auto& [key, value] : doc.items()) {
        if (key != "clips") return ContentError{fileName, jsonPathChild("", key), "unknown key \"" + key + "\""};
    }
    const auto clips = doc.find("clips");
    if (clips == doc.end() || !clips->is_object())
        return ContentError{fileName, "/clips", "expected an object of clips by name"};

    std::map<std::string, std::shared_ptr<Entry>, std::less<>> loaded;  // the last of a name counts
    for (const auto& [name, recipeJson] : clips->items()) {
        const std::string path = jsonPathChild("/clips", name);
        if (name.empty()) return ContentError{fileName, path, "expected a clip name"};
        auto recipe = readClipRecipe(recipeJson, fileName, path);
        if (auto* e = std::get_if<ContentError>(&recipe)) return *e;
        auto entry = std::make_shared<Entry>();
        entry->recipe = std::get<ClipRecipe>(std::move(recipe));
        entry->file = fileName;
        // The key covers the parsed recipe, so spacing in the file does not change it. The name is
        // left out, so clips with equal recipes share one cache entry.
        entry->key = ContentHash().add(kSynthVersion).add(kSampleRate).text(recipeJson.dump()).value();
        entry->clip.name = name;
        entry->clip.loops = entry->recipe.loops;
        loaded.insert_or_assign(name, std::move(entry));
    }
    return Parsed(std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
}

void ClipLibrary::add(Parsed clips) {
    // Replacing a name drops the library's hold on the old entry, so a Clip pointer that find()
    // gave out for it must no longer be used.
    for (auto& [name, entry] : clips) clips_.insert_or_assign(name, std::move(entry));
}

void ClipLibrary::make(Entry& entry, const DiskCache* cache) {
    std::optional<Made> made;
    if (auto bytes = cache ? cache->read(entry.key, kSampleRate) : std::nullopt) made = fromEntry(*bytes);
    if (!made) {
        made = quantize(synthesize(entry.recipe));
        if (cache) cache->write(entry.key, kSampleRate, entryBytes(*made));
    }
    entry.clip.samples = std::move(made->samples);
    // The peak travels with the samples through the cache, so find() can still warn about a loud
    // clip that was not synthesized in this run.
    entry.peak = made->peak;
    entry.clip.duration = static_cast<float>(entry.clip.samples.size()) / kSampleRate;
}

void ClipLibrary::measure(Entry& entry) {
    // Counts the samples without making them. The peak stays 0, so find() gives no warning, and
    // the empty sample list makes the mixer's render() pass the clip over.
    entry.clip.duration = static_cast<float>(sampleCount(entry.recipe)) / kSampleRate;
}

const Clip* ClipLibrary::find(std::string_view name) const {
    const auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Entry& entry = *it->second;
    // If a worker is making this clip, the call waits for it to finish. The choice between
    // measuring and making is settled at the first find and not revisited for that entry.
    std::call_once(entry.made, [&] { lengthsOnly_ ? measure(entry) : make(entry, cache_ ? &*cache_ : nullptr); });
    if (!entry.told && entry.peak > 1.0f)
        logger().warning(entry.file + ": clip \"" + entry.clip.name + "\" peaks at " + std::to_string(entry.peak) +
                         ", scaled down to stay under 1; lower its volumes");
    // Set after the first find whether or not there was a warning. No lock guards it, which is why
    // find() belongs to one thread.
    entry.told = true;
    return &entry.clip;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

void ClipLibrary::putInCache(const Entry& entry, const DiskCache& cache) {
    std::error_code ec;
    // The error code overload does not throw. A failed check counts as a missing file, and the
    // clip is then synthesized and written. The entry itself is only read, so no once_flag is
    // needed here.
    if (std::filesystem::exists(cache.fileFor(entry.key), ec)) return;
    cache.write(entry.key, kSampleRate, entryBytes(quantize(synthesize(entry.recipe))));
}

void ClipLibrary::makeAllSoon() {
    for (const auto& [name, entry] : clips_) {
        // The job copies the shared pointer but holds only a plain pointer to the cache, so the
        // worker has to stop before cache_ is destroyed.
        if (cache_)
            worker_.run([entry, cache = &*cache_] { putInCache(*entry, *cache); });
        else
            worker_.run([entry] { std::call_once(entry->made, [&] { make(*entry, nullptr); }); });
    }
}

}  // namespace tv
