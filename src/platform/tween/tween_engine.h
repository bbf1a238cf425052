#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/scene/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/property_tween.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace tv {

class Node;
class Random;

// Makes tweens and drives them on game time. A tween made now first runs at the next
// update(), also when it is made inside an update. Tweens run in the order they were
// made, so of several on one property the one made last wins.
class TweenEngine {
public:
    explicit TweenEngine(Random& random);  // drives the directions of shakes

    void update(float dt);

    TweenPtr move(Node* node, Vec3 world, float duration);
    TweenPtr moveX(Node* node, float x, float duration);
    TweenPtr moveY(Node* node, float y, float duration);
    TweenPtr localMove(Node* node, Vec3 local, float duration);
    TweenPtr localMoveX(Node* node, float x, float duration);
    TweenPtr localMoveY(Node* node, float y, float duration);
    TweenPtr jump(Node* node, Vec3 world, float power, int numJumps, float duration);
    TweenPtr scale(Node* node, Vec3 scale, float duration);
    TweenPtr scaleX(Node* node, float x, float duration);
    TweenPtr scaleY(Node* node, float y, float duration);
    // Local euler angles in degrees.
    TweenPtr rotate(Node* node, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    // The alpha, or the whole colour, of the node's Image or Text.
    TweenPtr fade(Node* node, float alpha, float duration);
    TweenPtr color(Node* node, Color color, float duration);
    TweenPtr shakePosition(Node* node, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut);
    TweenPtr value(float from, float to, float duration, std::function<void(float)> setter);
    TweenPtr delayedCall(float delay, std::function<void()> fn);
    SequencePtr sequence();

    // While a scope is set, the tweens made on no node (values, delayed calls,
    // sequences) die with the scope's node too, unless setTarget gives one a node
    // of its own. Null, or a scope whose node is gone (a reloaded scene): none.
    void setScope(Node* node);

    // Every tween and sequence whose target is the node; returns how many.
    int kill(Node* node, bool complete = false);
    void pause(Node* node);
    void play(Node* node);
    // Tweens and sequences the engine drives (not the steps inside sequences).
    std::size_t activeCount() const;

private:
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> tween);
    template <class T>
    std::shared_ptr<T> addScoped(std::shared_ptr<T> tween);
    TweenPtr property(Node* node, Property property, unsigned mask, Channels value, float duration,
                      RotateMode mode = RotateMode::Fast);
    template <class Fn>
    int forTarget(Node* node, Fn&& fn);

    Random& random_;
    std::vector<TweenPtr> running_;
    std::vector<TweenPtr> fresh_;  // made since the last update began
    NodeRef scope_;
};

}  // namespace tv
