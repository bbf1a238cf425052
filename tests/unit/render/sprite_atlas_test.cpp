#include <fstream>
#include <sstream>

#include "render_test_support.h"

namespace tv::test {
namespace {

std::string readText(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string solid(const std::string& name, const char* colour) {
    return R"({"sprites": {")" + name + R"(": {"size": [4, 4], "shapes": [{"shape": "rect", "at": [0, 0], "size": [4, 4], "fill": ")" +
           colour + R"("}]}}})";
}

using SpriteAtlasTest = RenderFixture;

TEST_F(SpriteAtlasTest, StarterArtLoadsWithEveryNamedSprite) {
    loadSprites(readText(TV_SOURCE_DIR "/content/sprites.json"));
    for (const char* name : {"figure_init", "figure_walk", "figure_jump", "figure_die", "bt_left", "bt_right", "bt_up",
                             "bt_act", "ground_grass", "block", "cloud", "tree", "flower", "spike"})
        EXPECT_TRUE(atlas->has(name)) << name;
    int w = 0, h = 0;
    SDL_QueryTexture(atlas->texture("figure_init"), nullptr, nullptr, &w, &h);
    EXPECT_NEAR(static_cast<float>(w) / h, 0.5f / 0.9f, 0.02f) << "the figure's canvas has its proportions";
}

TEST_F(SpriteAtlasTest, LaterLoadsReplaceByNameAndKeepTheRest) {
    loadSprites(solid("a", "#ff0000"));
    loadSprites(solid("b", "#00ff00"));
    loadSprites(solid("a", "#0000ff"));
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"a", "b"}));
    addImage(scene.root(), "a", {0, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, "a");
    EXPECT_TRUE(near(pixelAtWorld(frame(), {0, 0}), {0, 0, 255}));
}

TEST_F(SpriteAtlasTest, BadFileChangesNothing) {
    loadSprites(solid("a", "#ff0000"));
    const auto err = atlas->load(R"({"sprites": {"a": {"size": [4, 4], "shapes": []}, "b": 1}})", "more.json");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->describe(), "more.json: /sprites/b: expected a sprite object with \"size\" and \"shapes\"");
    EXPECT_FALSE(atlas->has("b"));
    addImage(scene.root(), "a", {0, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, "a");
    EXPECT_TRUE(near(pixelAtWorld(frame(), {0, 0}), {255, 0, 0}));
}

TEST_F(SpriteAtlasTest, PicturesBecomeSprites) {
    RgbImage picture{2, 1, {255, 0, 0, 0, 0, 255}};
    ASSERT_TRUE(atlas->addImage("shot", picture));
    EXPECT_FALSE(atlas->addImage("broken", RgbImage{3, 3, {1, 2, 3}})) << "pixels do not match the size";
    EXPECT_FALSE(atlas->has("broken"));
    EXPECT_FALSE(atlas->texture("nothing"));
    addImage(scene.root(), "shot", {0, 0}, {2, 1}, {1, 1, 1, 1}, "shot");
    const RgbImage img = frame();
    EXPECT_TRUE(near(pixelAtWorld(img, {-0.8f, 0}), {255, 0, 0}, 4)) << pixelAtWorld(img, {-0.8f, 0});
    EXPECT_TRUE(near(pixelAtWorld(img, {0.8f, 0}), {0, 0, 255}, 4)) << pixelAtWorld(img, {0.8f, 0});
}

}  // namespace
}  // namespace tv::test
