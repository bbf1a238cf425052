#pragma once

namespace tv {

class Engine;

// The game reaches the engine's services through one process-wide engine, set
// by the program before the scene starts (the game's components are static
// singletons by design, so they need a static way in too).
Engine& engine();
void setEngine(Engine* engine);
bool hasEngine();

}  // namespace tv
