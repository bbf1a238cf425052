#pragma once
#include <functional>
#include <map>

#include "platform/scene/node.h"
#include "platform/scene/node_ref.h"

namespace tv {

// Turns the moves of each pointer over the targets under it into the Button
// events. Pointer 0 is the mouse: it hovers without a press. Every other pointer
// is a finger and exists only while it is down.
class PointerRouter {
public:
    static constexpr int kMouse = 0;

    // Runs for each click after the button's own listeners (focuses input fields).
    using ClickHook = std::function<void(Node&)>;
    explicit PointerRouter(ClickHook onClick) : clickHook_(std::move(onClick)) {}

    // `target` is the topmost target under the pointer, or null.
    void down(int id, Node* target);
    void move(int id, Node* target);
    void up(int id, Node* target);

    void pressNode(int id, Node& node);
    void releaseNode(int id, Node& node, bool click);
    void click(Node& node);

private:
    struct Pointer {
        NodeRef pressed;
        NodeRef over;
        bool down = false;
    };

    void moveOver(Pointer& p, Node* target);
    void clicked(Node& node);

    std::map<int, Pointer> pointers_;
    ClickHook clickHook_;
};

}  // namespace tv
