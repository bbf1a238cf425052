/*
 * Returns a span of length zero, so no click entry comes from here.
 */
#include "input/click_table.h"

namespace tv {

std::span<const ClickEntry> endClicks() { return {}; }

}  // namespace tv
