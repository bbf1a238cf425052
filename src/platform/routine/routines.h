#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/routine/routine.h"

namespace tv {

class Node;

// Runs the routines of the scene's nodes at the frame's fixed points. Each pass
// resumes the routines that were already waiting for it when it began, in start
// order; a routine that waits for the same kind again, or one started during the
// pass, is resumed by a later pass. A routine's frame is released only once it
// is suspended, so a body may stop itself or destroy its own node: it runs on to
// its next co_await and is never resumed again.
class Routines {
public:
    // The game time that wait() counts from. Without one, the time of the last
    // resumeTime() pass is used.
    using Clock = std::function<double()>;
    explicit Routines(Clock clock = {});
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    ~Routines();

    // Runs `r` at once up to its first co_await. It belongs to `owner`: once the
    // owner is destroyed the routine is dropped and never resumed. Name may be empty.
    void start(Node* owner, std::string name, Routine r);
    void stop(const Node* owner, std::string_view name);  // every routine of that name
    void stopAll(const Node* owner);
    bool isRunning(const Node* owner, std::string_view name) const;
    std::size_t count() const;

    void resumePhysicsStep();     // after each world step and its contact callbacks
    void resumeTime(double now);  // waits due by `now`, and those for the next frame
    void resumeEndOfFrame();      // after drawing

private:
    friend struct WaitFor;
    using Task = routine_detail::Task;

    double now() const;
    void park(Task& task, std::coroutine_handle<> frame, WakeOn kind, float seconds);
    void run(Task& task);
    void resumePass(WakeOn pass, double now);
    void sweep();

    Clock clock_;
    double lastTime_ = 0;
    std::vector<std::unique_ptr<Task>> tasks_;  // in start order
    std::vector<std::pair<Task*, std::uint64_t>> spare_;  // a pass's list, kept for the next
    std::uint64_t tokens_ = 0;
    int busy_ = 0;  // > 0 while a frame runs or a pass walks tasks_: no frame is released
};

}  // namespace tv
