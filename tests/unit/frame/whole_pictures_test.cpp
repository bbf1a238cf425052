#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/sprite_file.h"
#include "platform/render/sprite_raster.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

std::vector<SpriteDef> gameSprites() {
    const fs::path content = fs::path(TV_SOURCE_DIR) / "content";
    std::vector<fs::path> files{content / "sprites.json"};
    for (const auto& entry : fs::directory_iterator(content / "sprites"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::vector<SpriteDef> defs;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const auto err = parseSpriteFile(text.str(), file.string(), defs);
        EXPECT_FALSE(err) << file;
    }
    return defs;
}

// The outermost ring of the canvas's pixels holds no paint at all.
std::string paintOnEdge(const SpritePixels& p) {
    const auto alpha = [&](int x, int y) { return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3]; };
    for (int x = 0; x < p.width; ++x) {
        if (alpha(x, 0)) return "top row at x " + std::to_string(x);
        if (alpha(x, p.height - 1)) return "bottom row at x " + std::to_string(x);
    }
    for (int y = 0; y < p.height; ++y) {
        if (alpha(0, y)) return "left column at y " + std::to_string(y);
        if (alpha(p.width - 1, y)) return "right column at y " + std::to_string(y);
    }
    return "";
}

// The pictures words are drawn on (a thought, a bubble, the scroll, the plates)
// must show whole: a shape reaching past the canvas is cut flat where it leaves it.
TEST(WholePictures, PicturesThatCarryWordsEndInsideTheirCanvas) {
    const auto defs = gameSprites();
    for (const char* name : {"thought", "speech_bubble", "life_plate", "label_plate", "note_plate", "keycap", "c3_scroll",
                             "banner", "panel_small"}) {
        SCOPED_TRACE(name);
        const auto def = std::find_if(defs.begin(), defs.end(), [&](const SpriteDef& d) { return d.name == name; });
        ASSERT_NE(def, defs.end());
        EXPECT_EQ(paintOnEdge(paintSprite(*def)), "");
    }
}

}  // namespace
}  // namespace tv
