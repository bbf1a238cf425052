#pragma once
#include <vector>

#include "platform/tween/tween.h"

namespace tv {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens and callbacks laid out on one timeline. The steps are driven only by the
// sequence; it passes through every step's start and end on its way, so time left
// over after one step goes into the next and the callbacks fire at their exact times.
// A step's delay and loops are read when it is added. Its target is the first step's
// node unless set; the sequence dies with a node given by setTarget only (or with the
// engine's scope), so it goes on after a step's node was destroyed.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& append(TweenPtr tween);
    Sequence& append(Tween& tween) { return append(tween.shared_from_this()); }
    // Starts together with the step added last.
    Sequence& join(TweenPtr tween);
    Sequence& join(Tween& tween) { return join(tween.shared_from_this()); }
    Sequence& insert(float at, TweenPtr tween);
    Sequence& insert(float at, Tween& tween) { return insert(at, tween.shared_from_this()); }
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(Callback fn);
    Sequence& insertCallback(float at, Callback fn);

    Node* target() const override;

protected:
    void write(const Frame& frame) override;

private:
    struct Step {
        double at;
        TweenPtr tween;  // or a callback
        Callback call;
        bool done = false;
    };

    bool accepts(const TweenPtr& tween) const;
    void place(double at, TweenPtr tween, Callback call);
    bool forwardTo(double pos);
    void backwardTo(double pos);

    std::vector<Step> steps_;  // by start time, ties in the order added
    double length_ = 0;
    double lastAt_ = 0;
    double cursor_ = 0;
    int loop_ = 0;
};

}  // namespace tv
