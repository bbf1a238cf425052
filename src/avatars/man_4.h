#pragma once
#include <string>

#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class Animator;
class Image;
class Rigidbody;

// One of the twin men of chapters 5 and 6: a body of the plane world that walks
// and jumps from the button flags while it is the controlled one. Its contacts
// run the general rules here and then the chapter's own table.
class Man_4 : public ComponentOf<Man_4, Script> {
public:
    static constexpr std::string_view kType = "Man_4";

    // The layer the men's rays look for, and the men's own layer.
    static constexpr int kGroundLayer = 9;
    static constexpr int kMenLayer = 10;

    float walk_speed = 2.6f;
    float speed_inv = 0.5f;
    NodeRef down, right;
    Vec3 up_dir, down_dir, left_dir, right_dir;
    int type = 0;
    bool act = false;

    void describe(FieldVisitor& v) override;
    void onStart() override;
    void onPhysicsStep(float dt) override;
    void onTriggerEnter(const Contact& c) override;
    void onCollisionEnter(const Contact& c) override;

    Rigidbody* rig() const;
    Image* img() const;
    Animator* ani() const;

    bool isAct() const { return act; }
    void setIsAct(bool b) { act = b; }
    void setAct(bool b);
    void manAni(const std::string& name);
    void die(bool die, const std::string& tag);

    void walk(int type);
    bool haveWalkSpace(int type) const;
    void moveUp();
    bool atGround() const;
};

}  // namespace tv
