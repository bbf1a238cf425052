#pragma once
#include "platform/scene/script.h"

namespace tv {

// The squirrel of the lower cave: pushed along the ledge it hops, talks, lifts
// the sword away and, at the lever, calls the boat.
class Squirrel : public ComponentOf<Squirrel, Script> {
public:
    static constexpr std::string_view kType = "Squirrel";

    void onTriggerEnter(const Contact& c) override;
    void onCollisionEnter(const Contact& c) override;
};

}  // namespace tv
