#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/recipe_reader.h"
#include "platform/audio/synth.h"
#include "platform/cache/content_hash.h"
#include "platform/content/json_document.h"
#include "platform/log/log.h"

namespace tv {

namespace {

// Part of every cache key: a change to the synthesizer bumps it.
constexpr std::uint32_t kSynthVersion = 1;
constexpr float kCeiling = 0.99f;

std::vector<float> samplesFrom(const std::vector<std::uint8_t>& bytes) {
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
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
        entry->key = ContentHash().add(kSynthVersion).add(kSampleRate).text(recipeJson.dump()).value();
        entry->clip.name = name;
        entry->clip.loops = entry->recipe.loops;
        loaded.insert_or_assign(name, std::move(entry));
    }
    return Parsed(std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
}

void ClipLibrary::add(Parsed clips) {
    for (auto& [name, entry] : clips) clips_.insert_or_assign(name, std::move(entry));
}

void ClipLibrary::make(Entry& entry, const DiskCache* cache) {
    std::optional<std::vector<std::uint8_t>> cached;
    if (cache) cached = cache->read(entry.key, kSampleRate);
    if (cached && cached->size() % sizeof(float) == 0) {
        entry.clip.samples = samplesFrom(*cached);
    } else {
        entry.clip.samples = synthesize(entry.recipe);
        if (cache) {
            const auto* raw = reinterpret_cast<const std::uint8_t*>(entry.clip.samples.data());
            cache->write(entry.key, kSampleRate, {raw, entry.clip.samples.size() * sizeof(float)});
        }
    }
    entry.clip.duration = static_cast<float>(entry.clip.samples.size()) / kSampleRate;
    // Layers that add up past full scale would clip on the device: scaled back to
    // just under it.
    for (float s : entry.clip.samples) entry.peak = std::max(entry.peak, std::abs(s));
    if (entry.peak > 1.0f)
        for (float& s : entry.clip.samples) s *= kCeiling / entry.peak;
}

const Clip* ClipLibrary::find(std::string_view name) const {
    const auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Entry& entry = *it->second;
    std::call_once(entry.made, [&] { make(entry, cache_ ? &*cache_ : nullptr); });
    if (!entry.told && entry.peak > 1.0f)
        logger().warning(entry.file + ": clip \"" + entry.clip.name + "\" peaks at " + std::to_string(entry.peak) +
                         ", scaled down to stay under 1; lower its volumes");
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
    if (std::filesystem::exists(cache.fileFor(entry.key), ec)) return;
    const std::vector<float> samples = synthesize(entry.recipe);
    cache.write(entry.key, kSampleRate, {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)});
}

void ClipLibrary::makeAllSoon() {
    for (const auto& [name, entry] : clips_) {
        if (cache_)
            worker_.run([entry, cache = &*cache_] { putInCache(*entry, *cache); });
        else
            worker_.run([entry] { std::call_once(entry->made, [&] { make(*entry, nullptr); }); });
    }
}

}  // namespace tv
