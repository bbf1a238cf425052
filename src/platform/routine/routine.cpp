/*
 * Manages ownership of coroutine frames and the hand-over between a routine and the sub-routine it
 * awaits, which starts at once and shares the caller's task.
 */
#include "platform/routine/routine.h"

#include "platform/routine/routine_task.h"

namespace tv {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<> caller) noexcept {
    auto& promise = sub.handle_.promise();
    promise.task = task;
    promise.caller = caller;
    // Returning the handle resumes the sub-routine directly, without deepening the stack.
    return sub.handle_;
}

void Routine::Awaiter::await_resume() const {
    if (sub && sub.handle_.promise().failure) std::rethrow_exception(sub.handle_.promise().failure);
}

}  // namespace tv
