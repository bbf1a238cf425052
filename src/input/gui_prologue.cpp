#include "frame/tool.h"
#include "input/gui.h"
#include "platform/log/log.h"

namespace tv {

void Gui::showFlash() {
    if (Tool::hasRecord("flash0")) {
        showStart();
        return;
    }
    // The prologue's scenes are not in the game yet; a first launch starts at
    // the start screen as a returning player would.
    logger().log("flash: no prologue, start screen");
    showStart();
}

}  // namespace tv
