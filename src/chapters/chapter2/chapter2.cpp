/*
 * Builds the chapter's entry on the first call and returns that same object each time; its acts
 * are left empty.
 */
#include "chapters/chapter2/chapter2.h"

#include "chapters/chapter2/parts.h"

namespace tv {

const Chapter& chapter2() {
    static const Chapter entry{
        .setUp = setUpChapter2,
        .resetPlayer = nullptr,
        .trigger = chapter2Trigger,
        .collision = chapter2Collision,
        .acts = {},
        .clicks = chapter2Clicks(),
    };
    return entry;
}

}  // namespace tv
