#pragma once
#include <optional>

namespace tv {

// The rules of the end screen's slap game, apart from its pictures: slaps must
// alternate from the left and from the right, the count-down runs from the first
// slap, and palm_no slaps before it reaches 1 win.
struct HitGame {
    enum class Slap { none, fromLeft, fromRight };

    // What one step did, for the scene to show.
    struct Step {
        Slap slap = Slap::none;
        bool firstCount = false;       // the count-down began: show it and the remarks
        std::optional<int> shown;      // the number the count-down now shows
        bool timeUp = false;           // the game is lost and over
        bool won = false;              // the last needed slap landed in time
    };

    explicit HitGame(int palmNo) : palm_no(palmNo) {}

    // One step with this step's input: `left` and `right` are the two halves.
    Step step(bool left, bool right);
    bool reachedPalmNo() const { return palm_count >= palm_no; }

    float count = 10;
    float frame_t = 0.01f;
    float hand_t = 0.05f;
    int dir = 1;  // 1: the next slap comes from the left; -1: from the right
    bool started = false;
    bool open_input = true;
    int palm_count = 0;
    int palm_no;
    int lau_id = 0;
    int lau_len = 4;
};

}  // namespace tv
