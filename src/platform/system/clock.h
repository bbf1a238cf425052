#pragma once
#include <cstdint>

namespace tv {

// Game time: one clock feeds tweens, timers, routines and physics. It moves only
// when the frame loop advances it, so headless runs are exact.
class GameClock {
public:
    static constexpr float kPhysicsStep = 0.02f;

    // Advances by one frame of dt seconds; returns how many physics steps are now
    // owed (the remainder carries over to the next frame).
    int advance(float dt);

    double time() const { return time_; }
    float deltaTime() const { return delta_; }
    double physicsTime() const { return physicsTime_; }
    std::uint64_t frame() const { return frame_; }
    // Called once per physics step the frame runs.
    void stepPhysics() { physicsTime_ += kPhysicsStep; }

private:
    double time_ = 0;
    double physicsTime_ = 0;
    double owed_ = 0;
    float delta_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace tv
