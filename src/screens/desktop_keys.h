#pragma once
#include <string>

#include "platform/scene/script.h"

namespace tv {

// The desktop player's keys and pad beyond walking: the focus (arrows, d-pad or
// stick move it, Enter, Space or A press), Escape (or the pad's Start, or B
// outside play) goes back or pauses play, and the mouse cursor hides in play.
// It also keeps the language the player picks, in every mode. Runs while the
// game is paused; the controller hangs it into the scene at start-up.
class DesktopKeys : public ComponentOf<DesktopKeys, Script> {
public:
    static constexpr std::string_view kType = "DesktopKeys";

    // One per scene, at the scene's top level.
    static void attach();

    void onStart() override;
    void onUpdate(float dt) override;

    // Where Escape goes from what is on screen now; true when it went somewhere.
    static bool goBack();
    // The arrows move the focus (not the figure, not the slap game's hands).
    static bool navigating();

private:
    void moveFocus(float dt);

    std::string language_;
    int heldMove_ = -1;     // the move key held, by its row in the key table
    float heldFor_ = 0;     // seconds
    float nextRepeat_ = 0;  // seconds held when it moves the focus again
};

}  // namespace tv
