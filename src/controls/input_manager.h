#pragma once
#include <string>

#include "platform/routine/routine.h"
#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class Node;

// Measures the screen, places the buttons against its edges, holds the screen
// lock and dispatches every tap on a named object to the click scripts.
class InputManager : public ComponentOf<InputManager, Script> {
public:
    static constexpr std::string_view kType = "InputManager";
    static InputManager* instance;
    static bool isLock;
    static float lockScreen_time;  // physics steps left
    static NodeRef lock_obj;
    static int screen_width, screen_height;
    static float lBound, dBound, screen_w;
    static bool isIphone5, isIpad, isIpod;

    int touch_a = 0;
    Vec2 start_pt;
    NodeRef clickObj;
    int contin1_type = 0;

    void onStart() override;
    void onPhysicsStep(float dt) override;
    // Feeds dragTouch from the engine's pointers and hands a dragged object to onDrag.
    void onUpdate(float dt) override;

    static void setUi();
    static void lockScreen(float time, bool show_bts);
    static float getLockTime_second();
    static void onClick(Node* obj);
    // What every tap goes through before its script: dropped while locked, else the
    // short lock and the click sound. True when the tap goes on.
    static bool takeTap(Node* obj);
    static void onDrag(Node* obj);
    // The tap probe for a caller that runs it once a frame: the first frame of a
    // single touch clicks what lies under it on the touch layer of the plane world.
    static constexpr int kTouchLayer = 5;
    void getTouch();
    // The touches as the drag sees them this frame: how many are down, and how
    // far the moving one went since the last frame in screen pixels.
    struct DragTouch {
        int count = 0;
        float dx = 0;
    };
    // Kept up to date by whoever feeds the touches; onDrag(obj) reads it.
    static DragTouch dragTouch;
    static void onDrag(Node* obj, const DragTouch& touch);

    // the tap-driven mini-games
    static void fight();
    static void def();
    static void tapBird(Node* tr);
    static float showBirdSaid(int index);
    static void tapDifficulty(Node* obj_tr);
    static void tapDialog(Node* bt);
    static void bin_input(Node* tr, const std::string& str);
    // Started on this component's node when the typed number is right.
    static Routine manCall();
    static void contin();

    // The shape class of a screen of w x h pixels (sets exactly one flag).
    static void classifyScreen(int w, int h);
};

}  // namespace tv
