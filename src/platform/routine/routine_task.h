#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/routine/routine.h"
#include "platform/scene/node.h"

namespace tv {

class Routines;

namespace routine_detail {

// One started routine: its root frame and what its innermost frame waits for.
struct Task {
    Routines* home = nullptr;
    const Node* key = nullptr;  // identity for stop by owner; read only while `owner` holds it
    std::weak_ptr<Node> owner;
    std::string name;
    Routine root;
    std::coroutine_handle<> leaf;  // the frame to resume: the root or a sub-routine
    WakeOn wake = WakeOn::Running;
    double due = 0;
    std::uint64_t token = 0;  // changes with every wait, so one wake-up resumes once
    bool stopped = false;
    bool finished = false;

    // Checked for every routine in every pass, so without locking the weak pointer:
    // the game runs on one thread and nothing frees the node between the two reads.
    bool ownerAlive() const { return !owner.expired() && !key->destroyed(); }
    bool live() const { return !stopped && !finished && ownerAlive(); }
};

}  // namespace routine_detail
}  // namespace tv
