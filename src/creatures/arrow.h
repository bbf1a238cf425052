#pragma once
#include "platform/scene/script.h"

namespace tv {

// Chapter 1's arrow: kills the player it meets and sticks in anything else.
class Arrow : public ComponentOf<Arrow, Script> {
public:
    static constexpr std::string_view kType = "Arrow";
    static constexpr float kStickBack = -0.2f;

    void onTriggerEnter(const Contact& c) override;
};

}  // namespace tv
