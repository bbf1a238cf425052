#pragma once
#include <span>
#include <string_view>

namespace tv {

class Node;

// One click script: the tapped object's exact current name and what it does.
struct ClickEntry {
    std::string_view name;
    void (*script)(Node& tapped);
};

// The click scripts by area, each kept in its own file and merged into one
// table by the dispatch; a name may appear in one area only. A chapter's own
// taps come with its entry in the chapter table.
std::span<const ClickEntry> screenClicks();    // start screen, chapter list, leaving play
std::span<const ClickEntry> prologueClicks();  // the prologue's fight
std::span<const ClickEntry> settingsClicks();  // the settings playground
std::span<const ClickEntry> dialogClicks();    // dialogs, continue screens, the ending's questions
std::span<const ClickEntry> endClicks();       // end screen, slap game, links, win screen

}  // namespace tv
