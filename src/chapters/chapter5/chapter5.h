#pragma once
#include "frame/chapters.h"

namespace tv {

// The sixth chapter: the twin brothers, the sling, the lifts and the photo.
const Chapter& chapter5();

}  // namespace tv
