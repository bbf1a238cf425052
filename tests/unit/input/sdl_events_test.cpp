/*
 * Feeds hand-built SDL events to Input::handle and checks what comes out as keys, wheel steps,
 * pointer events, drags and focus changes. The helpers fill in just the event fields a test needs
 * and leave the rest zero, then pass the event on through send(). SDL's own queue is not used, so
 * each event takes effect before the next line runs. What buttons hear collects in the fixture's
 * event list, which take() returns and empties.
 */
#include <SDL.h>

#include "ui_fixture.h"

using namespace tv;
using tv::testing::Events;
using tv::testing::UiTest;

class SdlEvents : public UiTest {
protected:
    void send(const SDL_Event& e) { input.handle(e, scene, view); }

    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        send(e);
    }
    // SDL keeps motion and button data in different members of the event union, so the type
    // decides which one is filled; buttonIndex is unused for motion. Passing SDL_TOUCH_MOUSEID as
    // which marks the event as SDL's mouse copy of a touch.
    void mouse(Uint32 type, Vec2 p, Uint8 buttonIndex = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = int(p.x);
            e.motion.y = int(p.y);
        } else {
            e.button.which = which;
            e.button.button = buttonIndex;
            e.button.x = int(p.x);
            e.button.y = int(p.y);
        }
        send(e);
    }
    void finger(Uint32 type, SDL_FingerID id, Vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL reports finger positions as fractions of the window, unlike mouse positions, so the
        // pixel point is divided by the view's size.
        e.tfinger.x = p.x / ViewMapping::kWidth;
        e.tfinger.y = p.y / ViewMapping::kHeight;
        send(e);
    }
};

TEST_F(SdlEvents, KeycodesBecomeKeyNames) {
    const struct {
        SDL_Keycode sym;
        const char* name;
    } cases[] = {
        {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"}, {SDLK_UP, "up"},       {SDLK_DOWN, "down"},
        {SDLK_w, "w"},           {SDLK_a, "a"},         {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"},
        {SDLK_RETURN, "return"}, {SDLK_F3, "f3"},       {SDLK_F11, "f11"},     {SDLK_1, "1"},
    };
    for (const auto& c : cases) {
        key(SDL_KEYDOWN, c.sym);
        EXPECT_TRUE(input.keyPressed(c.name)) << c.name;
        key(SDL_KEYUP, c.sym);
        EXPECT_TRUE(input.keyReleased(c.name)) << c.name;
        EXPECT_FALSE(input.key(c.name)) << c.name;
    }
    // One key from each pair, a for left and the right arrow, cancel out: -1 + 1 = 0.
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_RIGHT);
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(SdlEvents, JoystickButtonsAreKeys) {
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.button = 1;
    send(e);
    EXPECT_TRUE(input.keyPressed("joy1"));
    // Only the type changes; the event still carries button 1 from above.
    e.type = SDL_JOYBUTTONUP;
    send(e);
    EXPECT_TRUE(input.keyReleased("joy1"));
}

TEST_F(SdlEvents, WheelStepsLastOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    send(e);
    // Steps add up within a frame: 1 from the normal wheel and -2 from the flipped one leave -1.
    e.wheel.preciseY = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(e);
    EXPECT_FLOAT_EQ(input.wheel(), -1) << "a flipped wheel counts the other way";
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.wheel(), 0);
}

TEST_F(SdlEvents, LeftMouseButtonClicks) {
    button("b", {0, 0});
    mouse(SDL_MOUSEMOTION, at(0, 0));
    // The right button must add nothing to the list. The left click that follows is 10 pixels off
    // centre, still inside the 100 pixel button.
    mouse(SDL_MOUSEBUTTONDOWN, at(0, 0), SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, at(0, 0), SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, at(10, 10));
    mouse(SDL_MOUSEBUTTONUP, at(10, 10));
    EXPECT_EQ(take(), (Events{"b:enter", "b:press", "b:release", "b:click"}));
}

TEST_F(SdlEvents, MouseCopiesOfTouchesAreIgnored) {
    button("b", {0, 0});
    finger(SDL_FINGERDOWN, 77, at(0, 0));
    // If these copies were handled, the list would also hold a hover or a second press and click
    // from the mouse.
    mouse(SDL_MOUSEMOTION, at(0, 0), 0, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONDOWN, at(0, 0), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, at(0, 0), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 77, at(0, 0));
    EXPECT_EQ(take(), (Events{"b:press", "b:release", "b:click"}));
}

TEST_F(SdlEvents, FingersAreSeparatePointers) {
    button("left", {-300, -200});
    button("jump", {300, -200});
    finger(SDL_FINGERDOWN, 5, at(-300, -200));
    finger(SDL_FINGERDOWN, 9, at(300, -200));
    finger(SDL_FINGERMOTION, 5, at(-300, 0));  // slides off while the other holds
    finger(SDL_FINGERUP, 9, at(300, -200));
    finger(SDL_FINGERMOTION, 9, at(-300, -200));  // that finger is gone
    // Finger 5 lifts 200 pixels above its button, so the button gets its release but no click.
    finger(SDL_FINGERUP, 5, at(-300, 0));
    EXPECT_EQ(take(), (Events{"left:press", "jump:press", "left:leave", "jump:release", "jump:click",
                              "left:release"}));
}

TEST_F(SdlEvents, MouseAndFingerMotionDrag) {
    Node* b = button("b", {0, 0});
    mouse(SDL_MOUSEBUTTONDOWN, at(0, 0));
    mouse(SDL_MOUSEMOTION, at(0, 12));
    mouse(SDL_MOUSEMOTION, at(0, 50), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a touch's copy moves nothing
    // Screen y grows downwards, so moving up by 12 gives -12. Had the touch's copy counted, the
    // sum would be -50.
    EXPECT_EQ(input.pointerMotion(), (Vec2{0, -12}));
    EXPECT_EQ(input.dragged(), b);
    mouse(SDL_MOUSEBUTTONUP, at(0, 12));
    // Starts a new frame so that the mouse's motion is not added to the finger's below.
    input.beginFrame();

    finger(SDL_FINGERDOWN, 42, at(0, 0));
    finger(SDL_FINGERMOTION, 42, at(-20, 0));
    EXPECT_EQ(input.pointersDown(), 1);
    // The position went through a division by the view's width and back, so an exact match is not
    // asked for.
    EXPECT_NEAR(input.pointerMotion().x, -20, 0.01);
    EXPECT_EQ(input.dragged(), b);
    finger(SDL_FINGERUP, 42, at(-20, 0));
    EXPECT_EQ(input.pointersDown(), 0);
}

TEST_F(SdlEvents, WindowFocusReachesListenersInOrder) {
    Events heard;
    input.onAppFocus.add([&](bool f) { heard.push_back(f ? "first:gained" : "first:lost"); });
    input.onAppFocus.add([&](bool f) { heard.push_back(f ? "second:gained" : "second:lost"); });
    EXPECT_TRUE(input.appFocused());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(e);
    EXPECT_FALSE(input.appFocused());
    // A window event that is not about focus must call no listener, so heard gets no entry for it.
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    send(e);
    input.setAppFocus(true);
    EXPECT_TRUE(input.appFocused());
    EXPECT_EQ(heard, (Events{"first:lost", "second:lost", "first:gained", "second:gained"}));
}
