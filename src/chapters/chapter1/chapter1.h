#pragma once
#include "frame/chapters.h"

namespace tv {

// The second chapter: the gorilla, the bees, the cat and the flying machines.
const Chapter& chapter1();

}  // namespace tv
