/*
 * Drives Input with a virtual SDL controller and checks button names, the horizontal axis and what
 * unplugging does. A test sets a button or axis on the joystick, then pump() runs one frame, in
 * which SDL turns the new state into events and Input handles them. The checks that follow
 * therefore see the edges of just that frame. SetUp and TearDown plug the device in and out around
 * each test.
 */
#include <SDL.h>

#include "ui_fixture.h"

using namespace tv;
using tv::testing::UiTest;

// SDL's virtual game controller stands in for a pad: it is plugged in, its
// buttons and stick move, and it is pulled out, all through SDL's own events.
class PadTest : public UiTest {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body but not TearDown, which is why index and
        // joystick start as -1 and null and are checked there.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        pump();
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // The frame's event pass, as the engine runs it.
    void pump() {
        // This has to come before the events: run after them, it would wipe the edges the tests
        // are about to check.
        input.beginFrame();
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle(e, scene, view);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        pump();
    }
    void stickX(Sint16 v) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, v);
        pump();
    }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(PadTest, ButtonsArriveByTheirControllerNamesOnly) {
    const struct {
        SDL_GameControllerButton button;
        const char* key;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, "pad a"},
                 {SDL_CONTROLLER_BUTTON_B, "pad b"},
                 {SDL_CONTROLLER_BUTTON_X, "pad x"},
                 {SDL_CONTROLLER_BUTTON_START, "pad start"},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad dpleft"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        button(c.button, true);
        EXPECT_TRUE(input.keyPressed(c.key));
        EXPECT_TRUE(input.key(c.key));
        button(c.button, false);
        EXPECT_TRUE(input.keyReleased(c.key));
        EXPECT_FALSE(input.key(c.key));
    }
    // SDL numbers this button 2, so its raw joystick event would show up as joy2 if it were let
    // through as well.
    button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_FALSE(input.key("joy2")) << "a controller's raw button is no second key";
}

TEST_F(PadTest, TheStickAndTheDpadWalkTheHorizontalAxis) {
    // The axis moves in full steps, not fractions: 12000 of 32767 still reads 1, and 5000 reads 0.
    stickX(32767);
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    stickX(12000);  // eased back, still past the let-go point
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    stickX(5000);
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    stickX(-20000);
    EXPECT_EQ(input.axis("Horizontal"), -1.0f);
    // The stick is centred first, so the 1 below can come only from the d-pad.
    stickX(0);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
}

TEST_F(PadTest, APadPulledOutLetsGoOfWhatItHeld) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    stickX(-32767);
    ASSERT_TRUE(input.key("pad a"));
    SDL_JoystickClose(joystick);
    // Cleared so that TearDown does not close or detach the same device a second time.
    joystick = nullptr;
    SDL_JoystickDetachVirtual(index);
    index = -1;
    pump();
    EXPECT_FALSE(input.key("pad a"));
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);

    // Plugged in again, it plays again.
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0);
    joystick = SDL_JoystickOpen(index);
    pump();
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.key("pad a"));
}
