/*
 * Keeps timed callbacks and makes their calls from update(), which pulls due entries from a heap
 * ordered by due time. The clock, or the last update time without one, sets the first due time;
 * after that each due time follows from the previous one. Cancelling only marks an entry, and
 * sweep() frees marked or ownerless ones once busy_ is back at 0, so callbacks may add or cancel
 * repeats, their own included.
 */
#include "platform/routine/repeaters.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "platform/log/log.h"
#include "platform/routine/due_time.h"
#include "platform/scene/node.h"

namespace tv {

struct Repeaters::Entry {
    const Node* key = nullptr;  // identity for cancel by owner; never dereferenced
    NodeRef owner;
    std::string name;
    double due = 0;
    double interval = 0;
    std::function<void()> fn;
    std::uint64_t born = 0;
    bool cancelled = false;

    bool live() const { return !cancelled && owner; }
};

namespace {

// Rethrows the exception being handled to read its text, so it may be called only inside a catch
// block; elsewhere the bare throw ends the program.
std::string failureText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

Repeaters::Repeaters(Clock clock) : clock_(std::move(clock)) {}

Repeaters::~Repeaters() = default;

double Repeaters::now() const { return clock_ ? clock_() : lastTime_; }

void Repeaters::repeat(Node* owner, std::string name, float firstDelay, float interval,
                       std::function<void()> fn) {
    const std::string what = "repeat \"" + name + "\"";
    if (!fn) {
        logger().error(what + ": nothing to call");
        return;
    }
    // Written as a negation so that NaN is refused too. A zero interval would keep an entry due
    // forever and update() would never end.
    if (!(interval > 0)) {
        logger().error(what + ": the interval must be above 0, got " + std::to_string(interval));
        return;
    }
    if (!owner || owner->destroyed()) {
        logger().warning(what + " not started: its node is gone");
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->key = owner;
    entry->owner = NodeRef(owner);
    entry->name = std::move(name);
    entry->due = now() + std::max(0.0f, firstDelay);
    entry->interval = interval;
    entry->fn = std::move(fn);
    entry->born = ++serial_;
    entries_.push_back(std::move(entry));
}

void Repeaters::cancel(const Node* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->key == owner && (name.empty() || e->name == name)) e->cancelled = true;
    sweep();
}

bool Repeaters::isRepeating(const Node* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->key == owner && e->name == name && e->live(); });
}

void Repeaters::update(double now) {
    lastTime_ = now;
    // Earliest due first; among equal times, the one added first.
    struct Call {
        double due;
        std::uint64_t born;
        Entry* entry;
        bool operator>(const Call& o) const { return due != o.due ? due > o.due : born > o.born; }
    };
    std::vector<Call> calls;
    for (const auto& e : entries_)
        if (e->live() && isDue(e->due, now)) calls.push_back({e->due, e->born, e.get()});
    // Standard heaps put the largest element on top; comparing with greater brings the earliest
    // due time there instead.
    const auto later = std::greater<Call>{};
    std::make_heap(calls.begin(), calls.end(), later);
    ++busy_;
    while (!calls.empty()) {
        std::pop_heap(calls.begin(), calls.end(), later);
        Entry* e = calls.back().entry;
        calls.pop_back();
        // An earlier call in this update may have cancelled it or destroyed its owner.
        if (!e->live()) continue;
        // Steps from the planned time, not from now, so late frames cause no drift: with due 1.0,
        // interval 0.5 and now 2.1 it runs for 1.0, 1.5 and 2.0, then waits for 2.5.
        e->due += e->interval;
        try {
            e->fn();
        } catch (...) {
            e->cancelled = true;
            logger().error("repeat \"" + e->name + "\" stopped by an error: " + failureText());
        }
        if (e->live() && isDue(e->due, now)) {
            calls.push_back({e->due, e->born, e});
            std::push_heap(calls.begin(), calls.end(), later);
        }
    }
    --busy_;
    sweep();
}

void Repeaters::sweep() {
    if (busy_ > 0) return;
    auto isLive = [](const auto& e) { return e->live(); };
    if (std::all_of(entries_.begin(), entries_.end(), isLive)) return;
    // A released function may own things whose destructors add repeats.
    ++busy_;
    // Dead entries leave entries_ before they are destroyed, so a destructor that calls repeat()
    // finds a whole vector.
    auto dead = std::stable_partition(entries_.begin(), entries_.end(), isLive);
    std::vector<std::unique_ptr<Entry>> doomed(std::make_move_iterator(dead), std::make_move_iterator(entries_.end()));
    entries_.erase(dead, entries_.end());
    doomed.clear();
    --busy_;
}

}  // namespace tv
