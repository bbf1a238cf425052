/*
 * Logs each request before the headless check, so skipped ones leave a trace too, and turns an SDL
 * failure into a warning and false.
 */
#include "platform/system/url_opener.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace tv {

bool openUrl(const std::string& address, bool headless) {
    logger().log("open url: " + address);
    if (headless || address.empty()) return false;
    if (SDL_OpenURL(address.c_str()) != 0) {
        logger().warning("cannot open url: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace tv
