/*
 * Tests reading pixels back from the headless target and from real windows. A known pattern is
 * painted straight through SDL, read with readPixels() and compared exactly, so neither the scene
 * nor the sprites take part. Headless reads check clipping to the 1136 x 640 design frame, and
 * window reads check that the result is in design pixels whatever the window's size. Two more
 * tests cover the error without a display and the lookup of renderer names.
 */
#include "render_test_support.h"

namespace tv::test {
namespace {

// Paints a red 10x10 square at the frame's top-left and a green one at its
// bottom-right over blue.
void paintCorners(SDL_Renderer* r) {
    // The clear fills the whole target with blue, so it has to come before the squares.
    SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    const SDL_Rect topLeft{0, 0, 10, 10};
    SDL_RenderFillRect(r, &topLeft);
    SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
    // 1126 = 1136 - 10 and 630 = 640 - 10, so the square ends exactly at the frame's last column
    // and row. Nothing is presented here; callers read the pixels first or call present()
    // themselves.
    const SDL_Rect bottomRight{1126, 630, 10, 10};
    SDL_RenderFillRect(r, &bottomRight);
}

struct Area {
    // Names the test case and stands for the whole struct in failure output.
    const char* name;
    SDL_Rect area;
    // The size expected after clipping, which is 0 x 0 when no part of the area lies in the frame.
    int width, height;
    Rgb first;  // colour of the first pixel read, when any
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const Area& a, std::ostream* os) { *os << a.name; }

class ReadPixelsTest : public RenderFixture, public ::testing::WithParamInterface<Area> {};

TEST_P(ReadPixelsTest, ClipsToTheDesignFrame) {
    const Area& c = GetParam();
    paintCorners(target->renderer());
    const RgbImage img = target->readPixels(c.area);
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    // Three bytes per pixel with no padding between rows: the 5 x 7 case must hold 105 bytes. An
    // empty area must hold none.
    EXPECT_EQ(img.rgb.size(), static_cast<std::size_t>(c.width) * c.height * 3);
    // An empty result has no first pixel to read.
    if (c.width > 0) {
        EXPECT_TRUE(near(at(img, 0, 0), c.first, 0)) << at(img, 0, 0);
    }
}

// Clipping by example: "overTopLeft" spans x from -5 to 5 and y from -3 to 7, leaving 5 x 7
// pixels. "overBottomRight" keeps 1136 - 1130 = 6 columns and 640 - 635 = 5 rows.
INSTANTIATE_TEST_SUITE_P(Areas, ReadPixelsTest,
                         ::testing::Values(Area{"whole", {0, 0, 1136, 640}, 1136, 640, {255, 0, 0}},
                                           Area{"inside", {20, 20, 5, 7}, 5, 7, {0, 0, 255}},
                                           Area{"overTopLeft", {-5, -3, 10, 10}, 5, 7, {255, 0, 0}},
                                           Area{"overBottomRight", {1130, 635, 50, 50}, 6, 5, {0, 255, 0}},
                                           Area{"larger", {-100, -100, 2000, 2000}, 1136, 640, {255, 0, 0}},
                                           Area{"outside", {1200, 0, 10, 10}, 0, 0, {}},
                                           Area{"empty", {10, 10, 0, 5}, 0, 0, {}},
                                           Area{"negative", {10, 10, -5, 5}, 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, HeadlessSurfaceHasTheDesignSize) {
    EXPECT_EQ(target->surface()->w, ViewMapping::kWidth);
    EXPECT_EQ(target->surface()->h, ViewMapping::kHeight);
    paintCorners(target->renderer());
    target->present();
    // Reads the surface's memory directly instead of through readPixels(), so the check covers
    // what present() leaves there. The first byte belongs to the red top-left square.
    const auto* p = static_cast<const std::uint8_t*>(target->surface()->pixels);
    EXPECT_EQ(p[0], 255) << "present leaves the finished frame in the surface";
}

TEST(WindowTargetTest, WithoutADisplayItSuggestsHeadless) {
    // Uses no fixture, since that would start SDL's video. The assertion also catches an earlier
    // test that left the subsystem running.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    std::string error;
    EXPECT_FALSE(WindowTarget::create("t", &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

class WindowReadTest : public ::testing::TestWithParam<WindowRenderer> {};

TEST_P(WindowReadTest, ReadsTheDesignFrameAtAnyWindowSize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string error;
    auto window = WindowTarget::create("t", &error, GetParam());
    if (!window) {
        // GTEST_SKIP returns from the test, so the subsystem has to be released before it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window on this video driver: " << error;
    }
    // In order: the design size, exactly twice it, a wider shape, a slightly uneven scale (1280 /
    // 1136 is about 1.127, 720 / 640 is 1.125), and a narrower but taller shape.
    for (auto [w, h] : {std::pair{1136, 640}, {2272, 1280}, {1500, 640}, {1280, 720}, {1000, 900}}) {
        SDL_SetWindowSize(window->window(), w, h);
        SDL_Event ev;
        // Empties the event queue so that the resize is processed before the output size is read.
        while (SDL_PollEvent(&ev)) {
        }
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(window->renderer(), &outW, &outH);
        ASSERT_EQ(outW, w) << "the window really is that big";
        paintCorners(window->renderer());
        // The request is in design pixels, so the result stays 1136 wide even when the window is
        // 2272 wide.
        const RgbImage img = window->readPixels({0, 0, 1136, 640});
        ASSERT_EQ(img.width, 1136);
        EXPECT_TRUE(near(at(img, 5, 5), {255, 0, 0}, 0)) << w << "x" << h;
        EXPECT_TRUE(near(at(img, 1130, 635), {0, 255, 0}, 0)) << w << "x" << h;
        EXPECT_TRUE(near(at(img, 568, 320), {0, 0, 255}, 0)) << w << "x" << h;
        // A part reads what the same pixels of the whole frame hold.
        for (SDL_Rect part : {SDL_Rect{3, 2, 20, 15}, SDL_Rect{1120, 620, 16, 20}, SDL_Rect{500, 300, 7, 9}}) {
            // Compared with tolerance 0, so a part whose scaling or offset is rounded differently
            // from the whole frame's fails. The second part ends exactly at the frame's corner and
            // includes the green square's edges.
            const RgbImage piece = window->readPixels(part);
            ASSERT_EQ(piece.width, part.w);
            for (int y = 0; y < part.h; ++y)
                for (int x = 0; x < part.w; ++x)
                    ASSERT_TRUE(near(at(piece, x, y), at(img, part.x + x, part.y + y), 0))
                        << w << "x" << h << " at " << part.x + x << "," << part.y + y;
        }
        window->present();
    }
    EXPECT_FALSE(window->fullscreen());
    // The window and its renderer must go while the video subsystem is still running.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowReadTest, ::testing::Values(WindowRenderer::Software, WindowRenderer::Gl),
                         [](const auto& info) { return info.param == WindowRenderer::Gl ? "gl" : "software"; });

TEST(WindowRendererNames, SoftwareOrGl) {
    EXPECT_EQ(windowRendererNamed("software"), WindowRenderer::Software);
    EXPECT_EQ(windowRendererNamed("gl"), WindowRenderer::Gl);
    // The match is case-sensitive, and an unknown or empty name gives no value instead of a
    // default.
    EXPECT_EQ(windowRendererNamed("GL"), std::nullopt);
    EXPECT_EQ(windowRendererNamed(""), std::nullopt);
}

}  // namespace
}  // namespace tv::test
