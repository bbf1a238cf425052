#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/picture_writer.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/png/png_file.h"
#include "services/sound.h"

namespace tv {

void Game::playerDie(float de, const std::string& str, bool laugh) {
    if (!str.empty()) {
        const bool collected = Tool::hasRecord(str);
        if (!collected) {
            // The sync goes to the picture worker ahead of the picture, off this
            // frame: a power cut can then lose the picture alone, never the
            // record alone. Handed over at the frame's end, so headless play
            // waits for it at the next frame with the picture.
            auto sync = Tool::recordWithLevelSyncedLater(str, 1, -2);
            engine().atEndOfFrame([sync = std::move(sync)] {
                PictureWriter::of(engine().scene().root()).sync(sync);
            });
        }
        const std::filesystem::path picture = engine().dataDir() / (str + ".png");
        // The record is written first; a picture that a failed write or a kill
        // never finished is taken at the next same death. Checked, not decoded:
        // this runs inside the frame.
        if (!collected || !pngFileIntact(picture)) {
            shot_path = picture.string();
            GetCapture();
        }
    }
    // Still playing here, so the lock also hides the control buttons.
    InputManager::lockScreen(1, false);
    state = States::end;
    delay_do(
        [this, laugh, run = playRun_] {
            if (run != playRun_) return;
            playerAni("die");
            end();
            if (Sound::own) Sound::own->soundAt("manDie", 0.5f, 0, true);
            // Scheduled after end() cancelled the pending callbacks, so it survives.
            if (laugh)
                delay_do([this, run] {
                    if (run == playRun_ && Sound::own) Sound::own->soundAt("laugh", 0.5f, 1, true);
                }, 0.5f);
        },
        de);
}

}  // namespace tv
