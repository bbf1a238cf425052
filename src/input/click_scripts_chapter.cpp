/*
 * Hands out an empty span, so a loop over it does nothing.
 */
#include "input/click_table.h"

namespace tv {

std::span<const ClickEntry> chapterClicks() { return {}; }

}  // namespace tv
