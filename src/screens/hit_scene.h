#pragma once
#include <memory>

#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"
#include "screens/hit_game.h"

namespace tv {

class Node;

// One slap game on screen: the loaded "hit" copy, the parts the game moves and
// the rules' state. Shared by the routine and the tween callbacks it leaves
// behind, so a callback that runs after the routine was stopped still finds it.
struct HitScene {
    explicit HitScene(int palmNo) : game(palmNo) {}

    NodeRef hit, time, hit_back, comment, said, hand, me, bc;
    Vec3 left_pt, right_pt;  // the hand's local waiting places
    HitGame game;

    Node* remark() const;  // said's child 0
    Node* bubble() const;  // said's child 1
};

using HitScenePtr = std::shared_ptr<HitScene>;

// The hand reaches the figure: the sound, the next remark and the turn round.
void slapFromLeft(const HitScenePtr& s);
void slapFromRight(const HitScenePtr& s);
// The won game's ending: the figure spins off the screen and sinks.
void knockOut(const HitScenePtr& s);

}  // namespace tv
