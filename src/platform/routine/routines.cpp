/*
 * Drives coroutines: start() runs a routine to its first wait, park() records what its innermost
 * frame waits for, and the resume passes pick matching tasks and continue them through run().
 * Tasks that stopped, finished or lost their owner are only skipped at first; sweep() frees them
 * when busy_ is 0, so no frame is destroyed while it executes.
 */
#include "platform/routine/routines.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/log/log.h"
#include "platform/routine/due_time.h"
#include "platform/routine/routine_task.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

std::string describe(const routine_detail::Task& task) {
    std::string text = "routine \"" + task.name + "\"";
    if (task.ownerAlive()) text += " of \"" + task.key->path() + "\"";
    return text;
}

void reportFailure(const routine_detail::Task& task, const std::exception_ptr& failure) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    logger().error(describe(task) + " stopped by an error: " + what);
}

bool wakesIn(const routine_detail::Task& task, WakeOn pass, double now) {
    if (pass == WakeOn::Time && task.wake == WakeOn::Frame) return true;
    // A running task matches no pass, so a nested pass cannot resume a frame that is already
    // executing.
    if (task.wake != pass) return false;
    return pass != WakeOn::Time || isDue(task.due, now);
}

}  // namespace

void WaitFor::await_suspend(std::coroutine_handle<> routine) const {
    task->home->park(*task, routine, kind, seconds);
}

Routines::Routines(Clock clock) : clock_(std::move(clock)) {}

Routines::~Routines() {
    // A frame's locals may start routines while they are destroyed; drop those too.
    ++busy_;
    // Each round empties tasks_ first, then destroys the old batch at the end of the scope; what
    // that starts lands in tasks_ for the next round.
    while (!tasks_.empty()) {
        auto doomed = std::move(tasks_);
        tasks_.clear();
    }
}

double Routines::now() const { return clock_ ? clock_() : lastTime_; }

void Routines::start(Node* owner, std::string name, Routine r) {
    if (!r) {
        logger().error("routine \"" + name + "\": nothing to start");
        return;
    }
    if (!owner || owner->destroyed()) {
        logger().warning("routine \"" + name + "\" not started: its node is gone");
        return;
    }
    auto task = std::make_unique<Task>();
    task->home = this;
    task->key = owner;
    task->owner = owner->weak_from_this();
    task->name = std::move(name);
    task->root = std::move(r);
    // The first wait reads the task from the promise, so this must be set before run().
    task->root.handle_.promise().task = task.get();
    task->leaf = task->root.handle_;
    // The task lives on the heap, so this reference holds even if the body starts more routines
    // and tasks_ reallocates.
    Task& started = *task;
    tasks_.push_back(std::move(task));
    run(started);
    sweep();
}

void Routines::stop(const Node* owner, std::string_view name) {
    for (auto& t : tasks_)
        if (t->key == owner && t->name == name) t->stopped = true;
    sweep();
}

void Routines::stopAll(const Node* owner) {
    for (auto& t : tasks_)
        if (t->key == owner) t->stopped = true;
    sweep();
}

bool Routines::isRunning(const Node* owner, std::string_view name) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& t) { return t->key == owner && t->name == name && t->live(); });
}

std::size_t Routines::count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->live(); }));
}

void Routines::resumePhysicsStep() { resumePass(WakeOn::PhysicsStep, now()); }

void Routines::resumeTime(double now) {
    lastTime_ = now;
    resumePass(WakeOn::Time, now);
}

void Routines::resumeEndOfFrame() { resumePass(WakeOn::EndOfFrame, now()); }

void Routines::park(Task& task, std::coroutine_handle<> frame, WakeOn kind, float seconds) {
    // The frame may be a sub-routine's; resuming it later lets its end lead back to the caller.
    task.leaf = frame;
    task.wake = kind;
    task.due = now() + std::max(0.0f, seconds);
    task.token = ++tokens_;
}

void Routines::run(Task& task) {
    task.wake = WakeOn::Running;
    task.token = 0;
    ++busy_;
    task.leaf.resume();
    --busy_;
    // Not done means it parked again. Failures in sub-routines are rethrown in their callers, so
    // the root holds only what nobody caught.
    if (!task.root.handle_.done()) return;
    task.finished = true;
    if (const auto& failure = task.root.handle_.promise().failure) reportFailure(task, failure);
}

void Routines::resumePass(WakeOn pass, double now) {
    // A nested pass (a routine driving the frame) gets a fresh list.
    auto due = std::exchange(spare_, {});
    due.clear();
    for (const auto& t : tasks_)
        if (t->live() && wakesIn(*t, pass, now)) due.emplace_back(t.get(), t->token);
    ++busy_;
    // A nested pass may already have resumed a listed task. If it was listed with token 7 and has
    // since parked with 8, or ended with 0, it is skipped.
    for (auto [task, token] : due)
        if (task->live() && task->token == token) run(*task);
    --busy_;
    spare_ = std::move(due);
    sweep();
}

void Routines::sweep() {
    if (busy_ > 0) return;
    auto isLive = [](const auto& t) { return t->live(); };
    if (std::all_of(tasks_.begin(), tasks_.end(), isLive)) return;
    ++busy_;
    // Destroying frames may stop or start other routines, whose own sweep() returns early while
    // busy_ is raised, so this repeats until none is dead.
    for (;;) {
        auto dead = std::stable_partition(tasks_.begin(), tasks_.end(), isLive);
        if (dead == tasks_.end()) break;
        std::vector<std::unique_ptr<Task>> doomed(std::make_move_iterator(dead),
                                                  std::make_move_iterator(tasks_.end()));
        tasks_.erase(dead, tasks_.end());
    }
    --busy_;
}

}  // namespace tv
