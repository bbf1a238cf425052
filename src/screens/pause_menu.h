#pragma once

namespace tv {

// The desktop pause menu over play: the game clock stops (physics, tweens,
// routines and timed callbacks wait) while the player resumes, sets the music
// and effects levels, the language or full screen, or goes back to the start
// screen. It writes no game record and changes nothing of play.
class PauseMenu {
public:
    static bool shown();
    static void open();
    static void close();
    // Keeps the menu over the camera and its labels up to date (every frame).
    static void follow();
};

}  // namespace tv
