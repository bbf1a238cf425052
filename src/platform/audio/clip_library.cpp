#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/recipe_reader.h"
#include "platform/audio/synth.h"
#include "platform/content/json_document.h"
#include "platform/log/log.h"

namespace tv {

namespace {

// Layers that add up past full scale would clip on the device; the clip is
// scaled back to just under it, and the author is told.
void keepInRange(Clip& clip, const std::string& file) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    constexpr float kCeiling = 0.99f;
    if (peak <= 1.0f) return;
    const float scale = kCeiling / peak;
    for (float& s : clip.samples) s *= scale;
    logger().warning(file + ": clip \"" + clip.name + "\" peaks at " + std::to_string(peak) +
                     ", scaled down to stay under 1; lower its volumes");
}

}  // namespace

std::optional<ContentError> ClipLibrary::load(const std::string& jsonText, const std::string& fileName) {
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

    std::map<std::string, Clip, std::less<>> loaded;
    for (const auto& [name, recipeJson] : clips->items()) {
        const std::string path = jsonPathChild("/clips", name);
        if (name.empty()) return ContentError{fileName, path, "expected a clip name"};
        auto recipe = readClipRecipe(recipeJson, fileName, path);
        if (auto* e = std::get_if<ContentError>(&recipe)) return *e;
        const ClipRecipe& r = std::get<ClipRecipe>(recipe);
        Clip clip{name, synthesize(r), 0, r.loops};
        clip.duration = static_cast<float>(clip.samples.size()) / kSampleRate;
        keepInRange(clip, fileName);
        loaded.insert_or_assign(name, std::move(clip));
    }
    for (auto& [name, clip] : loaded) clips_.insert_or_assign(name, std::move(clip));
    return std::nullopt;
}

const Clip* ClipLibrary::find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace tv
