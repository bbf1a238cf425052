#pragma once
#include <string>

namespace tv {

// Hands an address (a web page, a store page, a mail link) to the system. Every
// request is logged as "open url: <address>"; a headless run opens nothing, so
// tests never start a browser. False when nothing was opened.
bool openUrl(const std::string& address, bool headless);

}  // namespace tv
