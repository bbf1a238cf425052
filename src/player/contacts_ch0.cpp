/*
 * Empty contact hooks: chapter 0 adds nothing to the general rules.
 */
#include "player/chapter_contacts.h"

namespace tv {

void chapter0Trigger(Player&, Node&) {}
void chapter0Collision(Player&, Node&) {}

}  // namespace tv
