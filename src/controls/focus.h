#pragma once
#include <vector>

#include "platform/scene/math.h"

namespace tv {

class Node;

// The keyboard and pad focus of desktop mode: one button on screen that Enter,
// Space or the pad's A press, moved between buttons by the arrow keys, the
// d-pad or the stick. Every button or input field that a tap could reach is
// focusable: it is active, inside the view and the top target at its own
// centre (so a dialog's buttons hide the screen's below). The control buttons
// of play are not: the keys drive them directly.
class Focus {
public:
    enum class Dir { Up, Down, Left, Right };

    // The focused object while it is still focusable, else null.
    static Node* current();
    // Tool::toFocus lands here; null clears the focus.
    static void set(Node* node);
    static bool focusable(const Node& node);
    // What can take the focus now, in reading order: rows from the top, each
    // from the left.
    static std::vector<Node*> candidates();
    // The nearest candidate that way; with none there, the next (down, right)
    // or previous (up, left) in reading order. With no focus, the first.
    static void move(Dir dir);
    // A click on the focused object, as a tap would give. False with no focus.
    static bool press();
    // The ring around the focused object, shown or hidden.
    static void showRing(bool on);
    static bool ringShown();

    // The object's box on screen in world units (the axis-aligned hull of its
    // tap area).
    struct Box {
        Vec2 min, max;
        Vec2 centre() const { return (min + max) * 0.5f; }
    };
    static Box box(const Node& node);
};

}  // namespace tv
