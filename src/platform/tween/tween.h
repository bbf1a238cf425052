#pragma once
#include <functional>
#include <memory>

#include "platform/scene/node_ref.h"
#include "platform/tween/ease.h"

namespace tv {

class Node;

enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // odd loops play back the other way
    Incremental,  // every loop goes on from where the last one ended (a sequence restarts)
};

enum class RotateMode {
    Fast,           // the short way round on each axis
    FastBeyond360,  // the raw numbers: -1080 is three full turns
};

// Times closer than this count as the same, so that frames of a float 0.02 s still
// add up to the round numbers the game waits for.
inline constexpr double kTimeTolerance = 1e-4;

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// One timed change. Its timeline is: the delay, then `loops` plays of `duration`.
// Nothing happens inside the call that creates a tween: the start values are taken at
// its first update after the delay.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& setEase(Ease e);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& setRelative(bool relative = true);                      // end = start + the given value
    Tween& setDelay(float seconds);
    // What kill(node), pause(node) and play(node) match; once the node is destroyed
    // the tween dies silently.
    Tween& setTarget(Node* node);
    // onStart once, when it begins after its delay; onUpdate after every write;
    // onStepComplete at the end of each loop; onComplete after the last loop only.
    Tween& onStart(Callback fn);
    Tween& onUpdate(Callback fn);
    Tween& onStepComplete(Callback fn);
    Tween& onComplete(Callback fn);

    Tween& pause();
    Tween& play();
    // With complete, jumps to the end first: the end values are written and every
    // callback still due on the way runs; a plain kill calls nothing.
    void kill(bool complete = false);

    bool isActive() const { return !killed_ && !completed_; }
    bool isPlaying() const { return isActive() && !paused_; }
    bool isComplete() const { return completed_; }
    virtual Node* target() const;
    float duration() const { return static_cast<float>(duration_); }
    // Delay plus every loop; infinite for endless loops.
    double totalDuration() const;

protected:
    // One moment of a loop, handed to write().
    struct Frame {
        double time;   // seconds into the loop, counted in the direction it plays
        float linear;  // time / duration
        float eased;   // the ease applied to linear
        int loop;      // loop index, 0 first
    };

    // Takes the start values; called once, at the first update after the delay.
    virtual void begin() {}
    virtual void write(const Frame& frame) = 0;
    // False once a node the tween writes to is gone.
    virtual bool bound() const;

    // How far along the way a frame is: the eased part, plus one whole way per loop
    // already played when the loops are incremental.
    float amount(const Frame& frame) const;
    bool relative() const { return relative_; }
    LoopType loopType() const { return loopType_; }
    Ease easing() const { return ease_; }
    void setDuration(double seconds) { duration_ = seconds; }
    bool hasExplicitTarget() const { return hasTarget_; }

private:
    friend class TweenEngine;
    friend class Sequence;

    // Moves this tween's own clock; false once it died.
    bool advance(double dt);
    // Goes to `pos` on its timeline: forward runs the callbacks passed, backward only
    // writes values (a sequence rewinding its steps).
    bool seek(double pos);
    void rewind(double pos);
    void writeAt(int loop, double loopTime);
    bool run(double to);
    long loopCount() const;
    bool fire(const Callback& fn);

    double duration_;
    double delay_ = 0;
    double pos_ = 0;
    long completedLoops_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    bool relative_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool busy_ = false;
    bool finishing_ = false;
    bool hasTarget_ = false;
    bool hasScope_ = false;
    bool nested_ = false;  // driven by its sequence, not by the engine
    NodeRef target_;
    NodeRef scope_;  // what it dies with when no target of its own is set
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_;
};

}  // namespace tv
