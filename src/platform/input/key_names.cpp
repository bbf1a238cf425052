/*
 * Lower-cases SDL's own key name byte by byte; a key without a name gives an empty string.
 */
#include "platform/input/key_names.h"

#include <algorithm>
#include <cctype>

namespace tv {

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace tv
