#pragma once
#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

// Chapter 1's bee: flies to and fro between start_x and one unit before the
// rotating wall, wherever that wall has moved, facing where it goes.
class Bee : public ComponentOf<Bee, Script> {
public:
    static constexpr std::string_view kType = "Bee";
    static constexpr float kStep = 0.05f;

    NodeRef wall1;
    float start_x = -7;
    float end_x = 25;
    int dir = -1;

    void describe(FieldVisitor& v) override;
    void onStart() override;
    void onPhysicsStep(float dt) override;
};

}  // namespace tv
