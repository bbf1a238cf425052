#pragma once
#include <array>
#include <string>

#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class Animator;
class Rigidbody;

// The figure of chapters 0 to 3: walks and jumps from the button flags each
// physics step, applies the general contact rules, then the chapter's script.
class Player : public ComponentOf<Player, Script> {
public:
    static constexpr std::string_view kType = "Player";
    static Player* own;
    static Player* instance() { return own; }

    bool anyCanJump = false;
    bool isJumping = false;
    float walk_speed = 3.5f;
    float speed_inv = 0.5f;
    float up_speed = 13.5f;
    int playerDir = 1;
    bool lotus = false;
    NodeRef ship_0;
    std::array<NodeRef, 5> points;
    int bullet_no = 0;
    float dis_3 = 50;
    NodeRef jiong_11;  // room 11's line the figure rides in; emptied when it climbs out

    void describe(FieldVisitor& v) override;
    void onStart() override;
    void onPhysicsStep(float dt) override;
    void onTriggerEnter(const Contact& c) override;
    void onCollisionEnter(const Contact& c) override;

    Animator* ani() const;
    Rigidbody* rig() const;

    void walk(int type);
    void moveUp();
    void die(const std::string& str, bool laugh);
    Node* getLevelObj(const std::string& name) const;
    void toEnd();
    void spring(Node* obj);
    void endAn();

    // chapter 3: the helix carrying the figure lets go of it; returns the helix
    Node* outHelix_3();
    // chapter 2: the tap on "gun_2"; the gun is spent after its fourth shot
    void shoot_2();
};

}  // namespace tv
