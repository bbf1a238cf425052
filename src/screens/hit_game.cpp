/*
 * Advances the slap game one step at a time: it takes a slap from the expected side, runs the
 * clock, then checks for a win.
 */
#include "screens/hit_game.h"

namespace tv {

HitGame::Step HitGame::step(bool left, bool right) {
    Step out;
    if (!open_input) return out;
    if (dir == 1 && left) {
        ++palm_count;
        out.slap = Slap::fromLeft;
        dir = -1;
        started = true;
    } else if (dir == -1 && right) {
        ++palm_count;
        out.slap = Slap::fromRight;
        dir = 1;
    }
    if (started) {
        // Read before the subtraction, so it holds on the first slap's step only; count then falls
        // to 9.99 and 9 is shown.
        out.firstCount = count >= 10;
        count -= frame_t;
        out.shown = static_cast<int>(count);
        // Running out of time beats a last slap in the same step.
        if (count <= 1) {
            out.timeUp = true;
            return out;
        }
    }
    if (reachedPalmNo()) {
        out.won = true;
        open_input = false;
    }
    return out;
}

}  // namespace tv
