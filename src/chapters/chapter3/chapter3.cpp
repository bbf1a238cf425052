/*
 * Hands out the chapter's one table entry, built on the first call and shared by reference from
 * then on.
 */
#include "chapters/chapter3/chapter3.h"

#include "chapters/chapter3/parts.h"

namespace tv {

const Chapter& chapter3() {
    static const Chapter entry{
        .setUp = setUpChapter3,
        .trigger = chapter3Trigger,
        .collision = chapter3Collision,
        .acts = {},
        .clicks = chapter3Clicks(),
    };
    return entry;
}

}  // namespace tv
