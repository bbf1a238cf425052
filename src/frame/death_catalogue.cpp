/*
 * Counts a chapter's collected deaths and loads their pictures as sprites. The tags come from a
 * template, and each tag maps to one PNG in the data folder. No count is stored: each call checks
 * the files again, so a deleted picture lowers the number.
 */
#include "frame/death_catalogue.h"

#include <algorithm>
#include <filesystem>

#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/png/png_file.h"
#include "platform/scene/node.h"

namespace tv {

std::vector<std::string> chapterDeathTags(int chapter) {
    std::vector<std::string> tags;
    const Node* table = engine().scene().templateNode("death_tags");
    const Node* row = table ? table->findChild(std::to_string(chapter)) : nullptr;
    if (!row) return tags;
    for (const auto& tag : row->children()) tags.push_back(tag->name());
    return tags;
}

std::filesystem::path picturePath(const std::string& tag) { return engine().dataDir() / (tag + ".png"); }

bool deathFound(const std::string& tag) {
    std::error_code ec;
    // With the error code a failed look-up gives false instead of throwing, and a folder of that
    // name does not count.
    return std::filesystem::is_regular_file(picturePath(tag), ec);
}

int foundDeaths(int chapter) {
    const auto tags = chapterDeathTags(chapter);
    return static_cast<int>(std::count_if(tags.begin(), tags.end(), deathFound));
}

}  // namespace tv

namespace tv {

std::string foundDeathsText(int chapter) {
    // A chapter without a row in the template gives "0 / 0".
    return std::to_string(foundDeaths(chapter)) + " / " + std::to_string(chapterDeathTags(chapter).size());
}

std::string pictureSprite(const std::filesystem::path& file, Vec2* pixels) {
    std::string error;
    const auto picture = readPng(file, &error);
    if (!picture) {
        logger().error("err:" + error);
        return "";
    }
    const std::string sprite = "pic:" + file.filename().string();
    if (!engine().sprites().addImage(sprite, *picture)) {
        logger().error("err:no sprite for " + file.string());
        return "";
    }
    // Reached on success alone; after a failure the caller's size is left as it was.
    if (pixels) *pixels = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    return sprite;
}

}  // namespace tv
