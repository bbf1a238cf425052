#pragma once

namespace tv {

// Puts the game's class-wide state back to a first launch's, for a scene that is
// loaded anew: the singletons read null until the new scene's components register
// again, the state and chapter are those of a fresh start and no button is held.
// The screen lock is kept: it is a timed gate on input that outlives the scene.
void resetSceneStatics();

}  // namespace tv
