#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/math.h"

namespace tv {

// The deaths a player can collect in each chapter, from the template
// "death_tags" (its children are named by chapter, theirs by die tag); a death is
// found once its picture is in the data folder.
std::vector<std::string> chapterDeathTags(int chapter);
bool deathFound(const std::string& tag);
int foundDeaths(int chapter);
std::string foundDeathsText(int chapter);  // "3 / 9"

// Where the picture of a death is kept.
std::filesystem::path picturePath(const std::string& tag);
// The picture file as a sprite of the atlas ("pic:" + its file name); empty when
// it does not decode. `pixels` gets its size.
std::string pictureSprite(const std::filesystem::path& file, Vec2* pixels = nullptr);

}  // namespace tv
