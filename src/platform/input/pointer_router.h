#pragma once
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/node.h"
#include "platform/scene/node_ref.h"

namespace tv {

// A pointer that is down, as a drag sees it. Screen points are design pixels.
struct HeldPointer {
    int id = 0;
    Node* pressed = nullptr;  // the target it went down on; null when none or gone
    bool located = false;     // false for a press made on a node until it moves
    Vec2 start;               // where it went down (or was first seen)
    Vec2 position;            // where it is now
    Vec2 motion;              // how far it moved since the frame began
};

// Turns the moves of each pointer over the targets under it into the Button
// events. Pointer 0 is the mouse: it hovers without a press. Every other pointer
// is a finger and exists only while it is down.
class PointerRouter {
public:
    static constexpr int kMouse = 0;

    // Runs for each click after the button's own listeners (focuses input fields).
    using ClickHook = std::function<void(Node&)>;
    explicit PointerRouter(ClickHook onClick) : clickHook_(std::move(onClick)) {}

    // `target` is the topmost target under the pointer at `screen`, or null.
    void down(int id, Node* target, Vec2 screen);
    void move(int id, Node* target, Vec2 screen);
    void up(int id, Node* target, Vec2 screen);

    void pressNode(int id, Node& node);
    void releaseNode(int id, Node& node, bool click);
    void click(Node& node);

    // The held pointer's press ends without a click: it became a drag.
    void cancelClick(int id);
    // Forgets this frame's motion.
    void beginFrame();

    std::vector<HeldPointer> held() const;
    // The held pointer that moved last this frame, if one did.
    std::optional<HeldPointer> lastMoved() const;

private:
    struct Pointer {
        NodeRef pressed{};
        NodeRef over{};
        bool down = false;
        bool clickCancelled = false;
        bool located = false;
        Vec2 start{}, position{}, motion{};
    };

    void moveOver(Pointer& p, Node* target);
    void track(int id, Pointer& p, Vec2 screen);
    void clicked(Node& node);
    static HeldPointer view(int id, const Pointer& p);

    std::map<int, Pointer> pointers_;
    int lastMoved_ = -1;
    ClickHook clickHook_;
};

}  // namespace tv
