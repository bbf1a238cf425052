/*
 * Gives its caller a click table of no entries, an empty span.
 */
#include "input/click_table.h"

namespace tv {

std::span<const ClickEntry> dialogClicks() { return {}; }

}  // namespace tv
