#pragma once
#include "frame/chapters.h"

namespace tv {

// The last chapter: the platforms over the dinosaur, the bird, the rope
// platforms over the pot, the squirrel and the ride past the pictures.
const Chapter& chapter6();

}  // namespace tv
