#pragma once
#include "platform/scene/math.h"
#include "platform/scene/script.h"

namespace tv {

// The act button's shot: flies straight and reacts, through its trigger, to what
// it meets by that object's exact name, chapter by chapter.
class Bullet : public ComponentOf<Bullet, Script> {
public:
    static constexpr std::string_view kType = "Bullet";
    static constexpr float kSpeed = 10;

    // Puts the bullet at pt0 (world) and sends it along x: dir +1 right, -1 left.
    void shoot(Vec2 pt0, int dir);
    void onTriggerEnter(const Contact& c) override;
};

}  // namespace tv
