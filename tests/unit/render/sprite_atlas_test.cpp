/*
 * Covers the sprite atlas from JSON text or raw pixels to what appears on screen. Loading records
 * definitions without painting; a texture is made when a sprite is first drawn or asked for, at a
 * size suited to its use, and freed after a spell without drawing. The tests follow that cycle
 * through the atlas's texture counts and the pixels of drawn frames. The last fixture adds a cache
 * folder on disk and imitates new launches by replacing the atlas.
 */
#include <fstream>
#include <sstream>

#include "platform/cache/disk_cache.h"
#include "render_test_support.h"

namespace tv::test {
namespace {

std::string readText(const std::string& path) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string solid(const std::string& name, const char* colour) {
    // Name and colour are pasted in unescaped, so they must not contain quotes or backslashes.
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
    // The figure is expected to be 0.5 wide for 0.9 high, about 0.556. The cast keeps the division
    // from being done in whole numbers.
    EXPECT_NEAR(static_cast<float>(w) / h, 0.5f / 0.9f, 0.02f) << "the figure's canvas has its proportions";
}

TEST_F(SpriteAtlasTest, LaterLoadsReplaceByNameAndKeepTheRest) {
    loadSprites(solid("a", "#ff0000"));
    loadSprites(solid("b", "#00ff00"));
    // Replaces the first "a"; the names below must list it once, and "b" must survive a load that
    // does not mention it.
    loadSprites(solid("a", "#0000ff"));
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"a", "b"}));
    addImage(scene.root(), "a", {0, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, "a");
    EXPECT_TRUE(near(pixelAtWorld(frame(), {0, 0}), {0, 0, 255}));
}

TEST_F(SpriteAtlasTest, BadFileChangesNothing) {
    loadSprites(solid("a", "#ff0000"));
    // The entry for "a" is valid and comes before the bad "b". A load that applied entries as it
    // went would leave "a" without shapes, and the red check below would fail.
    const auto err = atlas->load(R"({"sprites": {"a": {"size": [4, 4], "shapes": []}, "b": 1}})", "more.json");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->describe(), "more.json: /sprites/b: expected a sprite object with \"size\" and \"shapes\"");
    EXPECT_FALSE(atlas->has("b"));
    addImage(scene.root(), "a", {0, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, "a");
    EXPECT_TRUE(near(pixelAtWorld(frame(), {0, 0}), {255, 0, 0}));
}

TEST_F(SpriteAtlasTest, PicturesBecomeSprites) {
    // Three bytes per pixel: one red, then one blue.
    RgbImage picture{2, 1, {255, 0, 0, 0, 0, 255}};
    ASSERT_TRUE(atlas->addImage("shot", picture));
    // A 3 x 3 picture needs 27 bytes and this has 3, so it must be refused and leave no sprite
    // behind.
    EXPECT_FALSE(atlas->addImage("broken", RgbImage{3, 3, {1, 2, 3}})) << "pixels do not match the size";
    EXPECT_FALSE(atlas->has("broken"));
    EXPECT_FALSE(atlas->texture("nothing"));
    addImage(scene.root(), "shot", {0, 0}, {2, 1}, {1, 1, 1, 1}, "shot");
    const RgbImage img = frame();
    // Each source pixel is stretched to a whole unit, so the samples sit near the outer ends, away
    // from where filtering may mix the two colours.
    EXPECT_TRUE(near(pixelAtWorld(img, {-0.8f, 0}), {255, 0, 0}, 4)) << pixelAtWorld(img, {-0.8f, 0});
    EXPECT_TRUE(near(pixelAtWorld(img, {0.8f, 0}), {0, 0, 255}, 4)) << pixelAtWorld(img, {0.8f, 0});
}

// A square canvas of `size` pixels, one colour edge to edge.
std::string square(const std::string& name, int size, const char* colour) {
    const std::string n = std::to_string(size);
    return R"({"sprites": {")" + name + R"(": {"size": [)" + n + "," + n +
           R"(], "shapes": [{"shape": "rect", "at": [0, 0], "size": [)" + n + "," + n + R"(], "fill": ")" + colour +
           R"("}]}}})";
}

int textureWidth(SDL_Texture* t) {
    int w = 0;
    // A missing texture counts as width 0.
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
    return w;
}

class LazySpritesTest : public RenderFixture {
protected:
    // An image of the sprite `pixels` design pixels wide at the origin.
    Node* show(const std::string& sprite, float pixels) {
        // With the default view 16 pixels become 16 / 100 = 0.16 units. The camera must be set up
        // before the call.
        const float units = pixels / renderer->view(scene).pixelsPerUnit();
        return addImage(scene.root(), sprite, {0, 0}, {units, units}, {1, 1, 1, 1}, sprite);
    }
    // Each call draws a frame, so it can cause painting and counts as a draw of the sprites on
    // show.
    Rgb centre() { return pixelAtWorld(frame(), {0, 0}); }
};

TEST_F(LazySpritesTest, PaintedWhenFirstDrawnAtTheCoarsestLevelThatCoversIt) {
    loadSprites(square("s", 64, "#ff0000"));
    EXPECT_EQ(atlas->textureCount(), 0) << "loading paints nothing";
    Node* small = show("s", 16);
    EXPECT_TRUE(near(centre(), {255, 0, 0})) << "the frame that first shows it has it";
    EXPECT_EQ(atlas->textureCount(), 1);
    EXPECT_EQ(atlas->texturePixels(), 16 * 16) << "a quarter of the canvas covers 16 pixels";
    // The next smaller level, 32 pixels, would not cover 40. The exact total below also shows that
    // the 16-pixel texture was replaced, not kept beside the new one.
    small->get<Image>()->size = small->get<Image>()->size * 2.5f;  // 40 pixels: only the whole canvas covers it
    EXPECT_TRUE(near(centre(), {255, 0, 0}));
    EXPECT_EQ(atlas->texturePixels(), 64 * 64);
    small->get<Image>()->size = small->get<Image>()->size * 0.1f;
    frame();
    EXPECT_EQ(atlas->texturePixels(), 64 * 64) << "a finer texture serves smaller quads too";
    EXPECT_EQ(textureWidth(atlas->texture("s")), 64);
}

TEST_F(LazySpritesTest, TexturesNotDrawnForAWhileAreFreedAndComeBackWhenShown) {
    loadSprites(square("s", 8, "#00ff00"));
    Node* image = show("s", 8);
    frame();
    image->setActive(false);
    // `<=` makes one draw more than the limit, which is where the texture must be gone.
    for (std::uint64_t i = 0; i <= SpriteAtlas::kKeepDraws; ++i) frame();
    EXPECT_EQ(atlas->textureCount(), 0);
    image->setActive(true);
    EXPECT_TRUE(near(centre(), {0, 255, 0}));
    // Pictures cannot be painted again, so they stay.
    ASSERT_TRUE(atlas->addImage("shot", RgbImage{1, 1, {1, 2, 3}}));
    // settle() advances the atlas without drawing, so the repainted "s" ages out again. The one
    // texture left is the picture's.
    for (std::uint64_t i = 0; i <= SpriteAtlas::kKeepDraws; ++i) atlas->settle();
    EXPECT_EQ(atlas->textureCount(), 1);
}

TEST_F(LazySpritesTest, ANewDefinitionIsPaintedAnewAndTheSameOneKeepsItsTexture) {
    loadSprites(square("s", 8, "#ff0000"));
    SDL_Texture* first = atlas->texture("s");
    loadSprites(square("s", 8, "#ff0000"));
    // Loading an identical definition must not discard the texture, so the same pointer comes
    // back.
    EXPECT_EQ(atlas->texture("s"), first);
    loadSprites(square("s", 8, "#0000ff"));
    show("s", 8);
    EXPECT_TRUE(near(centre(), {0, 0, 255}));
}

class SpriteCacheTest : public LazySpritesTest {
protected:
    void SetUp() override {
        LazySpritesTest::SetUp();
        // The process id keeps test programs running side by side out of each other's folder; the
        // removal below clears leftovers from an earlier process with the same id.
        dir = std::filesystem::temp_directory_path() / ("tv-sprite-cache-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        LazySpritesTest::TearDown();
    }
    // A fresh atlas over the cache folder, as a new launch has.
    void relaunch() {
        // The renderer was built on the old atlas, so it goes before that atlas is replaced. The
        // scene is kept, so nodes already shown are drawn again from the new atlas.
        renderer.reset();
        atlas = std::make_unique<SpriteAtlas>(target->renderer(), dir);
        renderer = std::make_unique<SceneRenderer>(*target, *atlas, *text);
        loadSprites(square("s", 8, "#ff0000"));
    }
    std::vector<std::filesystem::path> entries() const {
        std::vector<std::filesystem::path> out;
        // Iterating a folder that does not exist throws, so call this after a sprite has been
        // painted and stored.
        for (const auto& e : std::filesystem::directory_iterator(dir / "sprites")) out.push_back(e.path());
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(SpriteCacheTest, ALaunchReadsWhatTheLastOnePaintedAndRepaintsWhatIsDamaged) {
    relaunch();
    show("s", 8);
    EXPECT_TRUE(near(centre(), {255, 0, 0}));
    ASSERT_EQ(entries().size(), 1u);
    const auto entry = entries()[0];
    // The file's name without its extension is the cache key in hexadecimal.
    const std::uint64_t key = std::stoull(entry.stem().string(), nullptr, 16);

    // A valid entry of other pixels under the same key is what the next launch shows:
    // proof that it reads the cache instead of painting.
    const std::uint64_t shape = std::uint64_t{8} << 32 | 8;
    std::vector<std::uint8_t> green(8 * 8 * 4);
    // Four bytes per pixel: offset 1 is green and offset 3 is opacity, while red and blue stay 0.
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    // Key and shape must equal those the atlas looks up; otherwise the relaunch would miss this
    // entry and paint red.
    ASSERT_TRUE(DiskCache(dir / "sprites").write(key, shape, green));
    relaunch();
    EXPECT_TRUE(near(centre(), {0, 255, 0}));

    // A damaged one is painted again and written anew.
    std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 3);
    relaunch();
    EXPECT_TRUE(near(centre(), {255, 0, 0}));
    const auto rewritten = DiskCache(dir / "sprites").read(key, shape);
    ASSERT_TRUE(rewritten);
    // The first pixel is red again, so the repaint replaced both the damaged file and the green
    // pixels it held.
    EXPECT_EQ((*rewritten)[0], 255);
    EXPECT_EQ((*rewritten)[1], 0);
}

}  // namespace
}  // namespace tv::test
