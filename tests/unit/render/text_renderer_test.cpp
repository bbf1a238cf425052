/*
 * Tests text rendering and the font lookup that goes with it. The rendering tests draw through an
 * offscreen target and judge the result by image size, lit pixels and texture identity, so they
 * don't depend on exact glyph shapes. Other tests shrink the cache limits until entries must be
 * dropped, or give a font path that can't be opened. The lookup tests build small folder trees of
 * dummy files and compare the path that findFont returns.
 */
#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "render_test_support.h"

namespace tv::test {
namespace {

// Counts the lit pixels of a rendered text by reading its texture back through
// the renderer: the text is drawn white over black.
int litPixels(HeadlessTarget& target, const TextImage& image) {
    SDL_Renderer* r = target.renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // The target rectangle has the image's own size, so the text isn't scaled and the count
    // reflects the glyphs as rendered.
    const SDL_Rect dst{0, 0, image.width, image.height};
    SDL_RenderCopy(r, image.texture, nullptr, &dst);
    const RgbImage img = target.readPixels(dst);
    int lit = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) lit += at(img, x, y).r > 100;
    return lit;
}

using TextRendererTest = RenderFixture;

TEST_F(TextRendererTest, ChineseAndEnglishBothRender) {
    for (const char* s : {"Hello", "你好", "死亡 3 次"}) {
        const TextImage image = text->render(target->renderer(), s, 32, 0);
        ASSERT_TRUE(image.texture) << s;
        EXPECT_GT(image.height, 20) << s;
        EXPECT_GT(litPixels(*target, image), 80) << s;
    }
}

TEST_F(TextRendererTest, WrapsAtTheBoxWidthInBothScripts) {
    struct Case {
        const char* text;
        int wrap;
    };
    for (const Case& c : {Case{"the quick brown fox jumps over the lazy dog", 160},
                          Case{"我们一起去公园散步然后回家吃晚饭好不好", 160}}) {
        const TextImage line = text->render(target->renderer(), c.text, 24, 0);
        const TextImage wrapped = text->render(target->renderer(), c.text, 24, c.wrap);
        ASSERT_TRUE(line.texture && wrapped.texture) << c.text;
        // The unwrapped line must be wider than the box, or the checks on the wrapped one would
        // prove nothing.
        EXPECT_GT(line.width, c.wrap) << c.text;
        EXPECT_LE(wrapped.width, c.wrap) << c.text;
        // The Chinese text has no spaces, so it reaches three lines only if breaks are allowed
        // between characters.
        EXPECT_GE(wrapped.height, 3 * line.height) << c.text;
    }
}

TEST_F(TextRendererTest, NewlinesBreakEvenWithoutABox) {
    const TextImage one = text->render(target->renderer(), "a", 24, 0);
    const TextImage two = text->render(target->renderer(), "a\nb", 24, 0);
    // Two pixels of slack, since two lines need not be exactly twice as tall as one.
    EXPECT_GE(two.height, 2 * one.height - 2);
}

TEST_F(TextRendererTest, SameRequestReusesTheTexture) {
    const TextImage a = text->render(target->renderer(), "again", 20, 0);
    const TextImage b = text->render(target->renderer(), "again", 20, 0);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(text->render(target->renderer(), "again", 21, 0).texture, a.texture);
    EXPECT_NE(text->render(target->renderer(), "again", 20, 100, TextAlign::Left).texture, a.texture);
    // Size and wrapping are part of what identifies a text: the plain request, the one at size 21
    // and the one with a 100 pixel box make three entries, and the repeat adds none.
    EXPECT_EQ(text->cachedTexts(), 3u);
}

TEST_F(TextRendererTest, NothingToDrawGivesNoTexture) {
    EXPECT_FALSE(text->render(target->renderer(), "", 20, 0).texture);
    EXPECT_FALSE(text->render(target->renderer(), "x", 0, 0).texture);
}

TEST(TextRendererLimits, CachesStayBoundedAndKeepRecentEntries) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    std::string error;
    auto target = HeadlessTarget::create(&error);
    ASSERT_TRUE(target) << error;
    {
        // The byte limit is set far out of reach, so the limits on texts and fonts are the ones
        // that act here.
        TextRenderer text(kFont, {.texts = 8, .textBytes = 1u << 30, .fonts = 3});
        SDL_Renderer* r = target->renderer();
        const TextImage first = text.render(r, "keep", 16, 0);
        for (int i = 0; i < 40; ++i) {
            // Sizes run from 10 to 15, and with the 16 of the kept text that makes seven sizes
            // against three allowed fonts.
            text.render(r, "n" + std::to_string(i), 10 + i % 6, 0);
            text.render(r, "keep", 16, 0);  // stays recent, so it stays cached
        }
        EXPECT_EQ(text.cachedTexts(), 8u);
        EXPECT_LE(text.openFonts(), 3u);
        EXPECT_EQ(text.render(r, "keep", 16, 0).texture, first.texture);

        // Now the count limit of 1000 can't be reached by 30 texts, so any that are missing were
        // dropped for their bytes.
        TextRenderer small(kFont, {.texts = 1000, .textBytes = 64 * 1024, .fonts = 2});
        for (int i = 0; i < 30; ++i) small.render(r, "a longer line of text " + std::to_string(i), 30, 0);
        // The bound leaves room above the 65536 byte limit for one more image of 200 by 60 pixels
        // at 4 bytes each, 48000 bytes.
        EXPECT_LE(small.cachedBytes(), 64u * 1024 + 200u * 60 * 4);
        EXPECT_LT(small.cachedTexts(), 30u);
    }
    // Both text renderers went with the scope above, while the SDL renderer still existed. The
    // target follows before the video subsystem is shut down.
    target.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(TextRendererLimits, UnopenableFontDrawsNothing) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    std::string error;
    auto target = HeadlessTarget::create(&error);
    {
        TextRenderer text("/nonexistent/font.ttf");
        // Remembering the log position keeps lines from earlier tests out of the count.
        const auto from = logger().nextSeq();
        EXPECT_FALSE(text.render(target->renderer(), "Hello", 20, 0).texture);
        // Another size would need its own font, yet the failure must not be logged a second time.
        EXPECT_FALSE(text.render(target->renderer(), "Hello", 24, 0).texture);
        const auto lines = logger().since(from);
        ASSERT_EQ(lines.size(), 1u) << "said once, not every frame";
        EXPECT_NE(lines[0].text.find("/nonexistent/font.ttf"), std::string::npos);
    }
    target.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

class FontSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the two at once.
        root = std::filesystem::path(TV_BINARY_DIR) /
               ("render_font_search-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an earlier run could match the search and change its result.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "b" / "deep");
        std::filesystem::create_directories(root / "a");
    }
    // The content is no real font, which is enough because these tests compare paths and never
    // render.
    void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
    std::filesystem::path root;
};

TEST_F(FontSearchTest, OverrideThenPreferredThenSearch) {
    touch(root / "mine.ttf");
    touch(root / "preferred.ttc");
    touch(root / "b" / "deep" / "wqy-microhei.ttc");
    touch(root / "a" / "wqy-microhei-lite.ttc");
    FontSearch search{(root / "preferred.ttc").string(), root.string(), "wqy-microhei"};

    EXPECT_EQ(findFont((root / "mine.ttf").string(), nullptr, search), (root / "mine.ttf").string());
    EXPECT_EQ(findFont(std::nullopt, nullptr, search), (root / "preferred.ttc").string());
    // With the preferred file absent the search by name has to run, and two files below the root
    // match it.
    search.preferred = (root / "absent.ttc").string();
    // Of several matches the search picks the same one on every machine.
    EXPECT_EQ(findFont(std::nullopt, nullptr, search), (root / "a" / "wqy-microhei-lite.ttc").string());
}

TEST_F(FontSearchTest, MissingFontNamesWhatWasLookedFor) {
    std::string why;
    // A given path that doesn't exist is an error, not a reason to fall back to the default
    // search.
    EXPECT_FALSE(findFont((root / "gone.ttf").string(), &why));
    EXPECT_NE(why.find("gone.ttf"), std::string::npos) << why;

    const FontSearch search{(root / "absent.ttc").string(), (root / "b").string(), "nothing-like-it"};
    EXPECT_FALSE(findFont(std::nullopt, &why, search));
    EXPECT_NE(why.find("absent.ttc"), std::string::npos) << why;
    EXPECT_NE(why.find("nothing-like-it"), std::string::npos) << why;
    EXPECT_NE(why.find("--font"), std::string::npos) << why;
}

TEST(FontSearchDefault, FindsTheInstalledFont) { EXPECT_EQ(findFont(std::nullopt), std::string(kFont)); }

}  // namespace
}  // namespace tv::test
