/*
 * Keeps a tween's place in time and turns it into writes and callbacks. advance adds frame time
 * and passes the new position to seek, which sends it to run when going forward and to rewind when
 * going back. Both end in writeAt, which works out the loop's time and eased value for the
 * subclass's write. Callbacks go through fire, whose false result means that the tween was killed
 * and the caller must stop at once. The position includes the delay, so loop time starts at
 * delay_.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/node.h"

namespace tv {

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween& Tween::setEase(Ease e) {
    ease_ = e;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 is raised to one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setTarget(Node* node) {
    target_ = NodeRef(node);
    // A null node removes the explicit target, so that bound() goes by the scope again.
    hasTarget_ = node != nullptr;
    return *this;
}

Tween& Tween::onStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::onStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::pause() {
    paused_ = true;
    return *this;
}

Tween& Tween::play() {
    paused_ = false;
    return *this;
}

void Tween::kill(bool complete) {
    if (!isActive()) return;
    // A tween whose node is gone cannot write its end values, so it is dropped without completing.
    if (!complete || !bound()) {
        killed_ = true;
        return;
    }
    // From here on run aims for the end whatever position it is given, and skips a delay that is
    // still pending.
    finishing_ = true;
    // Inside one of its own callbacks the running step sees the flag and finishes.
    if (busy_) return;
    busy_ = true;
    run(pos_);
    busy_ = false;
}

float Tween::amount(const Frame& frame) const {
    const bool incremental = loopType_ == LoopType::Incremental;
    // In the third loop (loop = 2) an eased value of 0.5 gives 2.5, so each loop carries on from
    // where the last one ended.
    return frame.eased + (incremental ? static_cast<float>(frame.loop) : 0.0f);
}

Node* Tween::target() const { return target_.get(); }

bool Tween::bound() const {
    // An explicit target takes the place of the scope; only one of them decides.
    if (hasTarget_) return target_.get() != nullptr;
    return !hasScope_ || scope_.get() != nullptr;
}

long Tween::loopCount() const {
    if (loops_ >= 0) return loops_;
    // Endless: a zero-length loop would never let time pass; a finish ends the current loop.
    if (duration_ <= 0) return 1;
    return finishing_ ? completedLoops_ + 1 : std::numeric_limits<long>::max();
}

double Tween::totalDuration() const {
    if (loops_ < 0 && duration_ > 0 && !finishing_) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(loopCount()) * duration_;
}

bool Tween::advance(double dt) {
    // Pausing acts here only: seek does not look at it, so a sequence moves a paused step all the
    // same.
    if (!isActive() || paused_) return isActive();
    return seek(pos_ + std::max(0.0, dt));
}

bool Tween::seek(double pos) {
    if (killed_) return false;
    if (!bound()) {
        killed_ = true;
        return false;
    }
    // Tested before completed_, so a finished tween can still be taken back.
    if (pos < pos_) {
        rewind(pos);
        return true;
    }
    if (completed_) return true;
    busy_ = true;
    const bool ok = run(pos);
    busy_ = false;
    return ok;
}

bool Tween::fire(const Callback& fn) {
    if (!fn) return !killed_;
    fn();
    // The callback may have destroyed the node, so the binding is checked again before anything
    // else is written.
    if (!killed_ && !bound()) killed_ = true;
    return !killed_;
}

// Goes forward to the given position and stops at each loop end on the way. With 3 loops of 1 s,
// going from 0.5 to 2.2 writes the ends of loops 0 and 1, fires onStepComplete for each, then
// writes loop 2 at 0.2 and fires onUpdate once.
bool Tween::run(double to) {
    if (!started_) {
        if (to + kTimeTolerance < delay_ && !finishing_) {
            pos_ = to;
            return true;
        }
        started_ = true;
        begin();
        if (!fire(onStart_)) return false;
    }
    bool atLoopEnd = false;
    for (;;) {
        // Read anew in each round, since a callback may have asked for a finish, which shortens an
        // endless tween to its current loop.
        const long loops = loopCount();
        const double end = delay_ + static_cast<double>(loops) * duration_;
        const double goal = finishing_ ? end : std::min(to, end);
        const double boundary = delay_ + static_cast<double>(completedLoops_ + 1) * duration_;
        if (completedLoops_ < loops && boundary <= goal + kTimeTolerance) {
            pos_ = boundary;
            writeAt(static_cast<int>(completedLoops_), duration_);
            ++completedLoops_;
            const bool last = completedLoops_ >= loops;
            // The last loop returns from this branch and never reaches the onUpdate call below.
            if (last && !fire(onUpdate_)) return false;
            if (!fire(onStepComplete_)) return false;
            if (last) {
                completed_ = true;
                return fire(onComplete_);
            }
            atLoopEnd = true;
            continue;
        }
        // Landing right on a loop's end shows that end; the next loop begins with the next frame.
        if (!atLoopEnd || pos_ < goal) {
            pos_ = std::max(pos_, goal);
            writeAt(static_cast<int>(completedLoops_),
                    pos_ - delay_ - static_cast<double>(completedLoops_) * duration_);
        }
        atLoopEnd = false;
        if (!fire(onUpdate_)) return false;
        // onUpdate may have called kill(true); another round then takes the tween to its end.
        if (!finishing_) return true;
    }
}

// Fires no callbacks and clears the finished state, so the tween can run forward to completion
// again.
void Tween::rewind(double pos) {
    completed_ = false;
    finishing_ = false;
    pos_ = std::max(0.0, pos);
    if (!started_) return;
    const double t = pos_ - delay_;
    // A position within the delay shows the start values.
    if (t <= 0 || duration_ <= 0) {
        completedLoops_ = 0;
        writeAt(0, 0);
        return;
    }
    // With a duration of 2, t = 5 is loop 2 at time 1. The limit keeps a t right at the end inside
    // the last loop.
    completedLoops_ = std::min(static_cast<long>(t / duration_), loopCount() - 1);
    writeAt(static_cast<int>(completedLoops_), t - static_cast<double>(completedLoops_) * duration_);
}

void Tween::writeAt(int loop, double loopTime) {
    const double d = duration_;
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const double t = std::clamp(loopTime, 0.0, d);
    const double time = backward ? d - t : t;
    // A tween of zero length has no progress to divide, so it shows its end at once, or its start
    // on a backward loop.
    const float linear = d > 0 ? static_cast<float>(time / d) : (backward ? 0.0f : 1.0f);
    write({time, linear, ease(ease_, linear), loop});
}

}  // namespace tv
