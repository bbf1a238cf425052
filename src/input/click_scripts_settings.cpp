/*
 * Yields an empty table of clicks, with no storage behind the span.
 */
#include "input/click_table.h"

namespace tv {

std::span<const ClickEntry> settingsClicks() { return {}; }

}  // namespace tv
