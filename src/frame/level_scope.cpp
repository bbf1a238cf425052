/*
 * Holds the one node that carries a level's timers, and makes, hands out and destroys it.
 */
#include "frame/level_scope.h"

#include "frame/engine_access.h"
#include "frame/script_kit.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/node_ref.h"

namespace tv::levelScope {

namespace {

// A reference, not a pointer: when the scene takes the node away, node() gives null.
NodeRef current;

Node* make() {
    auto made = Node::create("levelScope_obj");
    current = NodeRef(made);
    Node* scope = engine().scene().root().addChild(made);
    // The level's sequences and delayed calls on no node of their own go with it too.
    engine().tweens().setScope(scope);
    return scope;
}

}  // namespace

void open() {
    close();
    make();
}

void close() {
    if (Node* scope = current.get()) engine().scene().destroy(scope);
    // Cleared at once, so delay_do falls back to its lasting host from here on.
    current.reset();
    engine().tweens().setScope(nullptr);
    if (Node* figure = kit::playerNode()) {
        engine().routines().stopAll(figure);
        engine().repeaters().cancel(figure, "");
        engine().tweens().kill(figure);
    }
}

Node* node() { return current.get(); }

Node* owner() {
    Node* scope = current.get();
    // Makes a scope without close(), so the figure's running routines and tweens stay untouched.
    return scope ? scope : make();
}

}  // namespace tv::levelScope
