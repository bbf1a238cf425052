/*
 * Builds tweens of each kind and moves them on once per update. Each factory ends in add(), which
 * parks the tween in fresh_; the next update() appends fresh_ to running_, advances the tweens
 * there and then drops those that ended or now belong to a sequence. Node properties go through
 * property(), while values, delayed calls and sequences go through addScoped(), which ties them to
 * the current scope's node. Kill, pause and play by node share forTarget(), which searches both
 * lists.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/tween/jump_tween.h"
#include "platform/tween/shake_tween.h"
#include "platform/tween/value_tween.h"

namespace tv {
namespace {

Channels xyz(Vec3 v) { return {v.x, v.y, v.z, 0}; }

// A tween on no node is made all the same, so the caller's chain works; it dies at
// its first update.
Node* checked(Node* node, const char* what) {
    if (!node) logger().warning(std::string("tween: ") + what + " on no node");
    return node;
}

}  // namespace

// The engine keeps a reference, so the Random must outlive it.
TweenEngine::TweenEngine(Random& random) : random_(random) {}

template <class T>
std::shared_ptr<T> TweenEngine::add(std::shared_ptr<T> tween) {
    // Goes to fresh_ and not running_, because update() counts on running_ staying unchanged while
    // it walks it.
    fresh_.push_back(tween);
    return tween;
}

template <class T>
std::shared_ptr<T> TweenEngine::addScoped(std::shared_ptr<T> tween) {
    // An unset scope and a scope whose node is gone both read as null here. hasScope_ stays false
    // then, so the tween is not taken for one whose scope died.
    if (Node* scope = scope_.get()) {
        tween->scope_ = NodeRef(scope);
        tween->hasScope_ = true;
    }
    return add(std::move(tween));
}

// Affects only tweens made from now on; those already made keep the scope they got.
void TweenEngine::setScope(Node* node) { scope_ = NodeRef(node); }

TweenPtr TweenEngine::property(Node* node, Property property, unsigned mask, Channels value, float duration,
                               RotateMode mode) {
    return add(std::make_shared<PropertyTween>(checked(node, "tween"), property, mask, value, duration, mode));
}

void TweenEngine::update(float dt) {
    // Appending keeps the order of creation, so a later tween writes after an earlier one. fresh_
    // is emptied before the walk so that what callbacks make waits there for the next update.
    running_.insert(running_.end(), fresh_.begin(), fresh_.end());
    fresh_.clear();
    // Callbacks may make tweens (into fresh_) and kill any tween, so walk by index
    // over what was there when the update began.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *running_[i];  // running_ keeps it alive and does not change in here
        // A tween put into a sequence was first listed here by its factory; advancing it here too
        // would move it twice.
        if (!tween.nested_) tween.advance(dt);
    }
    // Dropping waits until the walk is over, so indices stay valid and a tween that ends in its
    // own callback is still held.
    std::erase_if(running_, [](const TweenPtr& t) { return t->nested_ || !t->isActive(); });
}

TweenPtr TweenEngine::move(Node* node, Vec3 world, float duration) {
    return property(node, Property::Position, kMaskXYZ, xyz(world), duration);
}

TweenPtr TweenEngine::moveX(Node* node, float x, float duration) {
    // The mask selects x alone; the zeros only fill the channels it leaves out.
    return property(node, Property::Position, kMaskX, {x, 0, 0, 0}, duration);
}

TweenPtr TweenEngine::moveY(Node* node, float y, float duration) {
    return property(node, Property::Position, kMaskY, {0, y, 0, 0}, duration);
}

TweenPtr TweenEngine::localMove(Node* node, Vec3 local, float duration) {
    return property(node, Property::LocalPosition, kMaskXYZ, xyz(local), duration);
}

TweenPtr TweenEngine::localMoveX(Node* node, float x, float duration) {
    return property(node, Property::LocalPosition, kMaskX, {x, 0, 0, 0}, duration);
}

TweenPtr TweenEngine::localMoveY(Node* node, float y, float duration) {
    return property(node, Property::LocalPosition, kMaskY, {0, y, 0, 0}, duration);
}

TweenPtr TweenEngine::jump(Node* node, Vec3 world, float power, int numJumps, float duration) {
    return add(std::make_shared<JumpTween>(checked(node, "jump"), world, power, numJumps, duration));
}

TweenPtr TweenEngine::scale(Node* node, Vec3 scale, float duration) {
    return property(node, Property::LocalScale, kMaskXYZ, xyz(scale), duration);
}

TweenPtr TweenEngine::scaleX(Node* node, float x, float duration) {
    return property(node, Property::LocalScale, kMaskX, {x, 0, 0, 0}, duration);
}

TweenPtr TweenEngine::scaleY(Node* node, float y, float duration) {
    return property(node, Property::LocalScale, kMaskY, {0, y, 0, 0}, duration);
}

TweenPtr TweenEngine::rotate(Node* node, Vec3 euler, float duration, RotateMode mode) {
    return property(node, Property::LocalEuler, kMaskXYZ, xyz(euler), duration, mode);
}

TweenPtr TweenEngine::fade(Node* node, float alpha, float duration) {
    // Alpha is the fourth channel, in the same place as color.a in color().
    return property(node, Property::GraphicColor, kMaskAlpha, {0, 0, 0, alpha}, duration);
}

TweenPtr TweenEngine::color(Node* node, Color color, float duration) {
    return property(node, Property::GraphicColor, kMaskRGBA, {color.r, color.g, color.b, color.a}, duration);
}

TweenPtr TweenEngine::shakePosition(Node* node, float duration, float strength, int vibrato, float randomness,
                                    bool fadeOut) {
    return add(std::make_shared<ShakeTween>(checked(node, "shake"), duration, strength, vibrato, randomness,
                                            fadeOut, random_));
}

TweenPtr TweenEngine::value(float from, float to, float duration, std::function<void(float)> setter) {
    return addScoped(std::make_shared<ValueTween>(from, to, duration, std::move(setter)));
}

TweenPtr TweenEngine::delayedCall(float delay, std::function<void()> fn) {
    auto tween = addScoped(std::make_shared<IntervalTween>(delay));
    // The wait is the tween's duration, so fn runs when it completes. With setLoops(3) on a 2 s
    // call it runs once, after 6 s; a plain kill before that drops it, and kill(true) runs it at
    // once.
    tween->onComplete(std::move(fn));
    return tween;
}

SequencePtr TweenEngine::sequence() { return addScoped(std::make_shared<Sequence>()); }

template <class Fn>
int TweenEngine::forTarget(Node* node, Fn&& fn) {
    // Without this, null would match tweens whose target() is null.
    if (!node) return 0;
    // fn may run callbacks that make or kill tweens: work on a copy of the lists.
    std::vector<TweenPtr> all(running_);
    all.insert(all.end(), fresh_.begin(), fresh_.end());
    int n = 0;
    for (const TweenPtr& t : all) {
        // The state is read at each step, not when the copy is made. If completing the first of
        // two tweens kills the second, the second is skipped and the result is 1.
        if (t->nested_ || !t->isActive() || t->target() != node) continue;
        fn(*t);
        ++n;
    }
    return n;
}

int TweenEngine::kill(Node* node, bool complete) {
    // Killed tweens stay listed until the next update() drops them, so a kill from inside a
    // callback does not disturb the walk.
    return forTarget(node, [complete](Tween& t) { t.kill(complete); });
}

void TweenEngine::pause(Node* node) {
    forTarget(node, [](Tween& t) { t.pause(); });
}

void TweenEngine::play(Node* node) {
    forTarget(node, [](Tween& t) { t.play(); });
}

std::size_t TweenEngine::activeCount() const {
    // Counts a tween from the moment it is made, and paused ones too, since isActive() ignores
    // pausing.
    const auto driven = [](const TweenPtr& t) { return !t->nested_ && t->isActive(); };
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), driven) +
                                    std::count_if(fresh_.begin(), fresh_.end(), driven));
}

}  // namespace tv
