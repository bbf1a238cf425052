#pragma once
#include "platform/tween/tween.h"

namespace tv {

// A tween that writes to one node. That node is its target unless setTarget names
// another; it dies with either.
class NodeTween : public Tween {
public:
    NodeTween(Node* node, float duration) : Tween(duration), node_(node) {}
    Node* target() const override { return hasExplicitTarget() ? Tween::target() : node_.get(); }

protected:
    bool bound() const override { return node_.get() != nullptr && Tween::bound(); }
    Node* node() const { return node_.get(); }

private:
    NodeRef node_;
};

}  // namespace tv
