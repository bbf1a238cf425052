#pragma once
#include "controls/input_manager.h"

namespace tv {

// Speech never shortens a lock another event asked for.
inline void lengthenLock(float seconds) {
    if (seconds > InputManager::getLockTime_second()) InputManager::lockScreen(seconds, true);
}

}  // namespace tv
