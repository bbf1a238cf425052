#pragma once
#include "frame/chapters.h"

namespace tv {

// The first chapter: the old man, the lotus flight, the sea, the hell walk and
// the back room with the cup.
const Chapter& chapter0();

}  // namespace tv
