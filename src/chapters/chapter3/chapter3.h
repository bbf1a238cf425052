#pragma once
#include "frame/chapters.h"

namespace tv {

// The fourth chapter: the graveyard road with its squirrel, boulder, skeleton
// and swords, then the riddle man and the climb to the giant's lift.
const Chapter& chapter3();

}  // namespace tv
