#pragma once
#include "platform/scene/script.h"

namespace tv {

// Chapter 1's laser: burns the bees it meets (the figure is the chapter's business).
class Laser : public ComponentOf<Laser, Script> {
public:
    static constexpr std::string_view kType = "Laser";
    static constexpr float kBeeFade = 0.3f;

    void onTriggerEnter(const Contact& c) override;
};

}  // namespace tv
