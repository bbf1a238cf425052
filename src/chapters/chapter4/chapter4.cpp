/*
 * Builds chapter 4's table of handlers on the first call and returns the same object afterwards.
 */
#include "chapters/chapter4/chapter4.h"

#include "chapters/chapter4/parts.h"

namespace tv {

const Chapter& chapter4() {
    static const Chapter chapter{
        .setUp = setUpChapter4,
        .lineManTrigger = lineManTrigger,
        .appFocus = kickerFocus,
    };
    return chapter;
}

}  // namespace tv
