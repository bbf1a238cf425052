#pragma once
#include <span>

#include "controls/click_table.h"

namespace tv {

class Node;
class Player;

// The pieces of chapter 0's table entry, each in a file of its own.
void chapter0Trigger(Player& player, Node& other);
void chapter0Collision(Player& player, Node& other);
std::span<const ClickEntry> chapter0Clicks();
void setUpChapter0();
void resetPlayerChapter0();

}  // namespace tv
