#pragma once
#include "platform/scene/script.h"

namespace tv {

class Node;

// Chapter 0's tap-and-flight events: the end of the lotus flight and the
// two-way choice of the stone man.
class InputEvent : public ComponentOf<InputEvent, Script> {
public:
    static constexpr std::string_view kType = "InputEvent";
    static InputEvent* instance;

    void onStart() override { instance = this; }

    void fly_l0(int type);
    void choose_l0(Node* tr);
};

}  // namespace tv
