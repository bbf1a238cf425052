#pragma once
#include <string_view>

#include "platform/routine/routine.h"
#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class BoxCollider;
class Image;
class Rigidbody;

// The line man of chapter 4: a head and a body joined by a line the player
// lengthens and shortens. He moves one fixed step per press; line probes on the
// "ground" layer decide beforehand whether there is room. The component sits on
// "man/line", which carries his one physics body with three boxes: the head's
// ("up"), the body's ("down") and the line's ("mid"), in that order.
class PlayerMan : public ComponentOf<PlayerMan, Script> {
public:
    static constexpr std::string_view kType = "PlayerMan";
    static PlayerMan* own;

    NodeRef man, head, body, lineMid_tr;
    float man_x0 = 0;
    bool up_b = true;
    int pre_type = 0;
    float move_dis = 1.13f;
    bool walk_b = true;
    int step = 0;

    void describe(FieldVisitor& v) override;
    void onStart() override;
    void onDestroy() override;
    void onPhysicsStep(float dt) override;
    // The parts are put on the line again before the frame is drawn, so a hard
    // push of the last physics step (a tile's) never shows them apart.
    void onUpdate(float dt) override;
    void onTriggerEnter(const Contact& c) override;
    void onCollisionEnter(const Contact& c) override;

    // Takes the references; runs once, on the first of set-up or first use.
    void getMan();

    void walk(int type);
    bool haveSpace(int dir);
    void line_up(int type);
    void mid_extend(Vec2 inv);
    void setX_step(int step);
    Routine recover_mid();
    void tile_move(Node* tile1);

    // The parts' components, looked up each time: a part may be gone.
    Rigidbody* rig() const;
    Rigidbody* head_rig() const;
    Rigidbody* body_rig() const;
    BoxCollider* lineUp_box() const;
    BoxCollider* lineDown_box() const;
    BoxCollider* lineMid_box() const;
    Image* lineMid_img() const;
    // Lengths are compared as shown, with one decimal, so float error never
    // blocks the last stretch.
    static float oneDecimal(float v);
    // The line's length as the picture holds it.
    float lineLength() const;

private:
    void readControls();
    // The head and the body ride on the ends of the line, and the drawn line
    // covers its length; a part that has its own gravity or none left free.
    void followLine();
    // "man" goes where physics took the line, so the step grid and moving "man"
    // keep meaning the whole avatar.
    void gatherToLine();

    bool gotMan_ = false;
};

}  // namespace tv
