#pragma once
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace tv {

namespace routine_detail {
struct Task;
}

// What a suspended routine waits for; Running while its body executes.
enum class WakeOn { Running, Time, Frame, PhysicsStep, EndOfFrame };

struct WaitFor;

// A step-by-step routine, run by tv::Routines:
//
//   Routine blink(NodeRef lamp, int times) {
//       for (int i = 0; i < times && lamp; ++i) {
//           lamp->setActive(!lamp->activeSelf());
//           co_await wait(0.5f);
//       }
//   }
//   routines.start(owner, "blink", blink(NodeRef(lamp), 6));
//
// Its frame outlives the caller's stack, so:
// - pass arguments by value; a reference parameter dangles after the first co_await;
// - never capture locals by reference in a coroutine lambda. Even by-value captures
//   live in the lambda object, not in the frame: hand them over as parameters;
// - hold nodes other than the owner through NodeRef and test it after every wait.
// `co_await sub(...)` runs another routine and continues when it has ended; an
// exception it lets out is thrown again at that co_await.
// Only the waits below and sub-routines can be awaited inside a routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

    struct Awaiter;

private:
    friend class Routines;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Keeps the sub-routine's frame alive while the caller waits on it.
struct Routine::Awaiter {
    Routine sub;
    routine_detail::Task* task;
    bool await_ready() const noexcept { return !sub; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept;
    void await_resume() const;
};

struct WaitFor {
    WakeOn kind;
    float seconds = 0;
    routine_detail::Task* task = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> routine) const;
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    routine_detail::Task* task = nullptr;
    std::coroutine_handle<> caller;  // set while another routine awaits this one
    std::exception_ptr failure;

    struct Finish {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) const noexcept {
            auto caller = self.promise().caller;
            return caller ? caller : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    Finish final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { failure = std::current_exception(); }

    WaitFor await_transform(WaitFor w) const {
        w.task = task;
        return w;
    }
    Awaiter await_transform(Routine&& sub) const { return Awaiter{std::move(sub), task}; }
};

// Game time; wait(0) resumes in the next time pass, never inside the co_await.
// Any number type is taken as is, so wait(0) is never mistaken for POSIX wait(int*)
// where both are visible.
template <class Seconds>
    requires std::is_arithmetic_v<Seconds>
WaitFor wait(Seconds seconds) {
    return WaitFor{WakeOn::Time, static_cast<float>(seconds)};
}
// Resumes in the next time pass of the frame.
inline WaitFor nextFrame() { return WaitFor{WakeOn::Frame}; }
// Resumes after the next world step and its contact callbacks.
inline WaitFor nextPhysicsStep() { return WaitFor{WakeOn::PhysicsStep}; }
// Resumes after the frame has been drawn.
inline WaitFor endOfFrame() { return WaitFor{WakeOn::EndOfFrame}; }

}  // namespace tv
