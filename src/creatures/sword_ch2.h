#pragma once
#include "platform/scene/script.h"

namespace tv {

// The sword that falls into the lower cave: it kills until it lands on a spent
// platform, where it becomes ground; on the lever it sticks and calls the boat.
class Sword : public ComponentOf<Sword, Script> {
public:
    static constexpr std::string_view kType = "Sword";

    void onCollisionEnter(const Contact& c) override;
};

}  // namespace tv
