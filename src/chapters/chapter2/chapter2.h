#pragma once
#include "frame/chapters.h"

namespace tv {

// The third chapter: swords on switches, flowers that turn the controls round,
// the knives of the shaft, the sinking lift and the boat the squirrel calls.
const Chapter& chapter2();

}  // namespace tv
