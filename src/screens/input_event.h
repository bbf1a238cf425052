#pragma once
#include "platform/scene/script.h"

namespace tv {

class Node;

// Events started by taps and flights; each chapter defines its own members in
// its folder (chapter 0: the end of the lotus flight and the stone man's choice).
class InputEvent : public ComponentOf<InputEvent, Script> {
public:
    static constexpr std::string_view kType = "InputEvent";
    static InputEvent* instance;

    void onStart() override { instance = this; }

    void fly_l0(int type);
    void choose_l0(Node* tr);
};

}  // namespace tv
