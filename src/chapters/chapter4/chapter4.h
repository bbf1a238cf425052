#pragma once
#include "frame/chapters.h"

namespace tv {

// Chapter 4: the line man.
const Chapter& chapter4();

}  // namespace tv
