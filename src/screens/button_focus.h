#pragma once
#include <string_view>

#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class Node;

// The keyboard focus of a group of buttons in the desktop window: the arrow keys
// move it between the group's active buttons, Enter or Space presses the focused
// one. The focused button shows its child "focus" there. The component sits on
// the group's parent and lives with it.
class ButtonFocus : public ComponentOf<ButtonFocus, Script> {
public:
    static constexpr std::string_view kType = "ButtonFocus";

    // Gives `button` the focus of its group (made on first use).
    static void focus(Node* button);

    NodeRef focused;
    void onUpdate(float dt) override;

private:
    void move(int by);
    void showFocus() const;
};

}  // namespace tv
