/*
 * Holds a borrowed pointer to the engine; asking for it while unset ends the program with a
 * message.
 */
#include "frame/engine_access.h"

#include <cstdlib>
#include <cstdio>

namespace tv {

namespace {
Engine* current = nullptr;
}

Engine& engine() {
    if (!current) {
        std::fprintf(stderr, "game code ran before the engine was set\n");
        std::abort();
    }
    return *current;
}

void setEngine(Engine* e) { current = e; }
bool hasEngine() { return current != nullptr; }

}  // namespace tv
