#pragma once
#include "platform/scene/registry.h"

namespace tv {

// The engine's component types plus the game's own, by their content names.
ComponentRegistry gameComponents();

}  // namespace tv
