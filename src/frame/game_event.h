#pragma once
#include <string>

#include "platform/routine/routine.h"
#include "platform/scene/math.h"
#include "platform/scene/script.h"

namespace tv {

class Node;

// The chapters' timed, scripted sequences. Contact and click scripts decide when
// an event happens; the event decides what happens, step by step. Routine events
// only make the routine: the caller starts it on a node of its own choosing.
// Each block of members is defined in the folder of its chapter or screen.
class GameEvent : public ComponentOf<GameEvent, Script> {
public:
    static constexpr std::string_view kType = "GameEvent";
    static GameEvent* instance;

    void onStart() override { instance = this; }

    // shared helpers of the contact scripts
    Node* topObj(Node* tr, float end_y, int dir);
    void pickActObj(Node* tr, const std::string& showName);

    // chapter 0
    void cupDown_l0();
    void loadLevel0_1();
    Routine hell_l0();
    Routine chicket_0();
    Routine man_l0();
    void bird_l0();

    // chapter 1
    void fart_1();
    void shootArrow_1();
    void bee_1();
    Routine bee_sound();
    void warn_1();

    // chapter 3
    void skelenton_3(float t);
    Routine man_3();
    Routine sword_3();
    Routine quirrel_3();
    void answer_3();
    void topTile(Node* tr);
    void topTile_(Node* tr);
    bool havePt_3(Vec3 pt);

    // chapter 2
    Routine g7_2();
    Routine x0Move_2();

    // chapter 4
    void loadChoose_4();

    // the settings screen's story
    void rain_0();
    void continOk_0();
    void water_0();

    // twin men: handing control from one brother to the other
    void changeMan_5(int index);
    Node* getActPlayer();

    // chapter 5
    void toTile_5(int index);
    void changeTile(int index, bool b);
    void moveTile_5();
    Routine upMove_5();
    void bian_5();
    void end_5(int type);

    // chapter 6
    void end_6();
    Routine toG2_6();
    void drop2_6();
    Routine bird_6();
    void switch_6(Node* switch_tr, int type);
    void dino_6(Node* man, bool laught);
    Routine camel_6();

    // the end screen's slap game; loadHit runs as the routine named "loadHit" on
    // this component's node
    void setEndBt0();
    Routine loadHit();
};

}  // namespace tv
