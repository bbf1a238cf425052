#pragma once
#include "platform/scene/script.h"

namespace tv {

// A prop of the numbered rooms: what it meets, by that object's exact name, moves
// or turns things, flips gravity, spends or destroys what it met. The names belong
// to single rooms and match in every chapter alike.
class Prop : public ComponentOf<Prop, Script> {
public:
    static constexpr std::string_view kType = "Prop";
    void onCollisionEnter(const Contact& c) override;
    void onTriggerEnter(const Contact& c) override;
};

// The prop's quiet twin, for the same places in a room: whatever it meets,
// nothing follows.
class Prop1 : public ComponentOf<Prop1, Script> {
public:
    static constexpr std::string_view kType = "Prop1";
};

}  // namespace tv
