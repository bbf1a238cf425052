/*
 * Reads and parses the sprite and sound parts on worker threads and hands the results over in part
 * order. The constructor queues one job per part and keeps its future; a job writes a failure into
 * the Part it returns. addTo then takes the futures in the order they were queued, whichever job
 * ends first. Taking a result uses its future up, so addTo can run only once per object.
 */
#include "platform/engine/startup_content.h"

#include <fstream>
#include <sstream>

#include "platform/content/content_folder.h"
#include "platform/render/sprite_file.h"

namespace tv {
namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

StartupContent::StartupContent(const std::filesystem::path& contentDir) : workers_(WorkerPool::defaultThreads()) {
    // The jobs may outlive these loop variables, so each lambda takes the folder and the part by
    // value.
    for (const auto& part : contentParts(contentDir, "sprites"))
        spriteParts_.push_back(workers_.run([contentDir, part] { return readSprites(contentDir, part); }));
    for (const auto& part : contentParts(contentDir, "sounds"))
        clipParts_.push_back(workers_.run([contentDir, part] { return readClips(contentDir, part); }));
}

StartupContent::Part StartupContent::readSprites(const std::filesystem::path& dir, const std::filesystem::path& part) {
    Part out;
    out.name = part;
    const auto text = readFile(dir / part);
    // read stays false here, which addTo reports as a file it cannot read, apart from a parse
    // error.
    if (!text) return out;
    out.read = true;
    out.names = PartNames::namesIn(*text, part.string(), "sprites");
    out.error = parseSpriteFile(*text, part.string(), out.sprites);
    return out;
}

StartupContent::Part StartupContent::readClips(const std::filesystem::path& dir, const std::filesystem::path& part) {
    Part out;
    out.name = part;
    const auto text = readFile(dir / part);
    if (!text) return out;
    out.read = true;
    out.names = PartNames::namesIn(*text, part.string(), "clips");
    auto parsed = ClipLibrary::parse(*text, part.string());
    if (auto* error = std::get_if<ContentError>(&parsed))
        out.error = *error;
    else
        out.clips = std::get<ClipLibrary::Parsed>(std::move(parsed));
    return out;
}

std::optional<std::string> StartupContent::addTo(SpriteAtlas& sprites, ClipLibrary& clips) {
    PartNames spriteNames;
    for (auto& future : spriteParts_) {
        Part part = future.get();
        if (!part.read) return "cannot read " + part.name.string();
        // An error from the names goes out before the part's own parse error. Parts added earlier
        // stay in the atlas.
        if (auto err = spriteNames.add(part.names, part.name.string(), "sprites")) return err->describe();
        if (part.error) return part.error->describe();
        sprites.add(std::move(part.sprites));
    }
    PartNames clipNames;
    for (auto& future : clipParts_) {
        Part part = future.get();
        if (!part.read) return "cannot read " + part.name.string();
        if (auto err = clipNames.add(part.names, part.name.string(), "clips")) return err->describe();
        if (part.error) return part.error->describe();
        clips.add(std::move(part.clips));
    }
    return std::nullopt;
}

}  // namespace tv
