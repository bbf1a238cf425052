#include "frame/game.h"
#include "services/sound.h"

namespace tv {

void Sound::onStart() {
    own = this;
    // The scene names its track so the game is never silent between effects.
    if (bc_index >= 0) sound_bc(bc_index, 0, true);
}

void Sound::sound_bc(int index, float t, bool b) {
    bcLoop = b;
    if (t <= 0) {
        soundAt(index, 0.5f, kBackground, false);
        return;
    }
    Game::delay_do(
        [index] {
            if (own) own->soundAt(index, 0.5f, kBackground, false);
        },
        t);
}

void Sound::stopSound_bc() { stopSound(kBackground); }

}  // namespace tv
