/*
 * Collects the chapter's set-up, contact, act and click handlers into one table, built on the
 * first call and kept from then on, so callers may hold the reference.
 */
#include "chapters/chapter0/chapter0.h"

#include "chapters/chapter0/parts.h"
#include "controls/buttons.h"

namespace tv {

namespace {

void shootGun() {
    Act::shoot();
    Act::coolDown();
}

constexpr NamedAct kActs[]{
    {"gun", shootGun},
};

}  // namespace

const Chapter& chapter0() {
    static const Chapter entry{
        .setUp = setUpChapter0,
        .resetPlayer = resetPlayerChapter0,
        .trigger = chapter0Trigger,
        .collision = chapter0Collision,
        .acts = kActs,
        .clicks = chapter0Clicks(),
    };
    return entry;
}

}  // namespace tv
