#pragma once
#include <SDL.h>

#include <string>

namespace tv {

// The name the game uses for an SDL key: SDL's own key name in lower case
// ("left", "space", "return", "keypad enter", "f11", "a").
std::string keyName(SDL_Keycode key);

}  // namespace tv
