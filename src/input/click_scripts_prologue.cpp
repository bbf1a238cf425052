/*
 * Contributes no click entries: the span it returns is empty.
 */
#include "input/click_table.h"

namespace tv {

std::span<const ClickEntry> prologueClicks() { return {}; }

}  // namespace tv
