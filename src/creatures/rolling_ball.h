#pragma once
#include "platform/scene/script.h"

namespace tv {

// Chapter 3's boulder: a pendulum's ball knocks it loose, it rolls at the figure
// and is stopped by what lies in its way, each met by its exact name.
class Ball : public ComponentOf<Ball, Script> {
public:
    static constexpr std::string_view kType = "Ball";

    void onTriggerEnter(const Contact& c) override;
    void onCollisionEnter(const Contact& c) override;
};

}  // namespace tv
