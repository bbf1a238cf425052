#include "platform/system/clock.h"

namespace tv {

int GameClock::advance(float dt) {
    if (dt < 0) dt = 0;
    delta_ = dt;
    time_ += dt;
    ++frame_;
    owed_ += dt;
    // A tiny epsilon keeps 0.02 s steps whole in spite of float frame sums.
    int steps = 0;
    while (owed_ + 1e-9 >= kPhysicsStep) {
        owed_ -= kPhysicsStep;
        ++steps;
    }
    return steps;
}

}  // namespace tv
