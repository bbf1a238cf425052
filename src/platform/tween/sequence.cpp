/*
 * Plays tweens and callbacks from one list sorted by start time. The building methods put steps
 * into the list and keep the base class's duration equal to the timeline's length; once the
 * sequence has started they change nothing. While it runs, the base class calls write, which turns
 * the frame into a position on the timeline and moves the cursor there, forwards or backwards. The
 * nested tweens are moved by seek, each with a position counted from its own start.
 */
#include "platform/tween/sequence.h"

#include <algorithm>

#include "platform/log/log.h"

namespace tv {

Sequence::Sequence() : Tween(0) { setEase(Ease::Linear); }

// The order of the tests matters: the null test must come before those that look inside the tween.
bool Sequence::accepts(const TweenPtr& tween) const {
    const char* problem = nullptr;
    if (started_)
        problem = "the sequence already runs";
    else if (!tween)
        problem = "there is no tween";
    else if (tween.get() == this)
        problem = "a sequence cannot hold itself";
    else if (tween->nested_)
        problem = "the tween already belongs to a sequence";
    else if (tween->started_ || !tween->isActive())
        problem = "the tween has already run";
    if (problem) logger().warning(std::string("tween: step not added to a sequence: ") + problem);
    return problem == nullptr;
}

void Sequence::place(double at, TweenPtr tween, Callback call) {
    // upper_bound lands behind steps with the same start, which keeps ties in the order added.
    const auto pos = std::upper_bound(steps_.begin(), steps_.end(), at,
                                      [](double t, const Step& s) { return t < s.at; });
    const double end = at + (tween ? tween->totalDuration() : 0.0);
    if (tween) {
        tween->nested_ = true;
        // Only tweens move this mark, so a callback added between a tween and a join does not
        // change where the joined tween starts.
        lastAt_ = at;
    }
    steps_.insert(pos, Step{at, std::move(tween), std::move(call)});
    length_ = std::max(length_, end);
    setDuration(length_);
}

// Starts at the end of the whole timeline, not of the step added last. After append(1 s), append(2
// s) and join(3 s) the steps start at 0, 1 and 1, and the next append starts at 4.
Sequence& Sequence::append(TweenPtr tween) {
    if (accepts(tween)) place(length_, std::move(tween), {});
    return *this;
}

Sequence& Sequence::join(TweenPtr tween) {
    if (accepts(tween)) place(lastAt_, std::move(tween), {});
    return *this;
}

Sequence& Sequence::insert(float at, TweenPtr tween) {
    if (accepts(tween)) place(std::max(0.0f, at), std::move(tween), {});
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (!started_) {
        // No step is stored: the gap exists only as extra length, so at the end of a sequence it
        // delays completion.
        length_ += std::max(0.0f, seconds);
        setDuration(length_);
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (started_) return *this;
    const double d = std::max(0.0f, seconds);
    // All steps shift by the same amount, so the list stays sorted.
    for (Step& s : steps_) s.at += d;
    lastAt_ += d;
    length_ += d;
    setDuration(length_);
    return *this;
}

Sequence& Sequence::appendCallback(Callback fn) { return insertCallback(static_cast<float>(length_), std::move(fn)); }

Sequence& Sequence::insertCallback(float at, Callback fn) {
    if (!started_) place(std::max(0.0f, at), nullptr, std::move(fn));
    return *this;
}

Node* Sequence::target() const {
    if (hasExplicitTarget()) return Tween::target();
    for (const Step& s : steps_)
        if (s.tween && s.tween->target()) return s.tween->target();
    return nullptr;
}

void Sequence::write(const Frame& frame) {
    if (frame.loop != loop_) {
        loop_ = frame.loop;
        const bool backward = loopType() == LoopType::Yoyo && frame.loop % 2 == 1;
        // A new forward loop plays every step again from its start.
        if (!backward) {
            backwardTo(0);
            // backwardTo(0) clears only the steps that start after 0; callbacks at 0 itself need
            // this to fire again.
            for (Step& s : steps_) s.done = false;
        }
    }
    // Linear keeps the steps' times exact.
    const double pos = easing() == Ease::Linear ? frame.time : static_cast<double>(frame.eased) * length_;
    if (pos >= cursor_)
        forwardTo(pos);
    else
        backwardTo(pos);
}

// Returns false as soon as a callback has ended the sequence, and the remaining steps are then
// left alone.
bool Sequence::forwardTo(double pos) {
    // A step start or end a hair ahead counts as reached now.
    const double reach = pos + kTimeTolerance;
    // reach is fixed before the loop, so pos can rise by one tolerance at most, however many steps
    // lie close together.
    for (const Step& s : steps_) {
        const double end = s.tween ? s.at + s.tween->totalDuration() : s.at;
        for (const double t : {s.at, end})
            if (t > pos && t <= reach) pos = t;
    }
    for (;;) {
        // Stop at every step's start and end on the way, so each starts from where
        // the earlier ones left things.
        double next = pos;
        // Finds the nearest start or end after the cursor. With A at 0 to 1 and B at 1 to 3, going
        // from 0.9 to 1.2 stops at 1, where A finishes and then B begins, and goes on to 1.2.
        for (const Step& s : steps_) {
            if (s.at > cursor_ && s.at < next) next = s.at;
            const double end = s.tween ? s.at + s.tween->totalDuration() : s.at;
            if (end > cursor_ && end < next) next = end;
        }
        for (Step& s : steps_) {
            // The list is sorted, so no later step has started either.
            if (s.at > next) break;
            if (s.tween) {
                s.tween->seek(next - s.at);
            } else if (!s.done) {
                s.done = true;
                if (!fire(s.call)) return false;
            }
        }
        cursor_ = next;
        if (next >= pos) return true;
    }
}

// Callbacks do not fire on the way back; those that lie after pos are only made ready to fire
// again.
void Sequence::backwardTo(double pos) {
    // Latest first, so where steps share a property the earliest one's start stays.
    for (auto s = steps_.rbegin(); s != steps_.rend(); ++s) {
        // The cursor has not reached this step, so there is nothing to undo.
        if (s->at > cursor_) continue;
        if (s->tween) s->tween->seek(std::max(0.0, pos - s->at));
        if (s->at > pos) s->done = false;
    }
    cursor_ = pos;
}

}  // namespace tv
