#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The input module runs with SDL's video up in the game; bring it up here too so
// text input behaves as it does there (SDL switches it on at start).
class SdlVideo : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

const auto* const kSdlVideo = ::testing::AddGlobalTestEnvironment(new SdlVideo);

}  // namespace
