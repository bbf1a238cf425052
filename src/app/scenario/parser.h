#pragma once
#include <string>
#include <variant>

#include "app/scenario/script.h"

namespace tv::scenario {

// Reads a scenario. Every line is checked before anything runs, so a typo on the
// last line never wastes a whole play-through.
std::variant<Script, SyntaxError> parse(const std::string& text, const std::string& fileName);

// Splits one line into words: spaces separate, double quotes group (a backslash
// escapes a quote or itself inside quotes), an unquoted # at the start of a
// word starts a comment unless a digit follows ("#3" is a child index).
// Null on an open quote.
std::optional<std::vector<Word>> splitWords(const std::string& line);

}  // namespace tv::scenario
