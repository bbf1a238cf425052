#pragma once
#include <span>
#include <string_view>

#include "controls/click_table.h"

namespace tv {

class Man_4;
class Node;
class Player;
class PlayerMan;

// What the figure touched, after the general contact rules.
using ContactScript = void (*)(Player& player, Node& other);
// twin men: what a man touched, after the men's general rules.
using ManScript = void (*)(Man_4& man, Node& other);

// An act button release selected by the button's current name.
struct NamedAct {
    std::string_view name;
    void (*release)();
};

// Everything the frame, the controls and the avatars need of one chapter. Each
// chapter fills in what it has; an empty field means the common behaviour only.
struct Chapter {
    void (*setUp)() = nullptr;           // after the common part of Game::levelAn
    void (*resetPlayer)() = nullptr;     // after the common part of Game::resetPlayer
    ContactScript trigger = nullptr;
    ContactScript collision = nullptr;
    std::span<const NamedAct> acts{};      // the act button's release
    std::span<const ClickEntry> clicks{};  // taps on the chapter's own objects
    // twin men
    ManScript manTrigger = nullptr;
    ManScript manCollision = nullptr;
    void (*manJumped)(Man_4& man) = nullptr;  // after a man's jump has started
    // line man
    void (*lineManTrigger)(PlayerMan& man, Node& other) = nullptr;  // his line enters a trigger
    // chapter 4
    void (*appFocus)(bool focused) = nullptr;  // the application gains or loses focus
};

// The chapter by number; nullptr when it has no entry.
const Chapter* chapterFor(int levelNo);

}  // namespace tv
