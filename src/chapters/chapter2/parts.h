#pragma once
#include <span>

#include "controls/click_table.h"

namespace tv {

class Node;
class Player;

// The pieces of chapter 2's table entry, each in a file of its own.
void chapter2Trigger(Player& player, Node& other);
void chapter2Collision(Player& player, Node& other);
std::span<const ClickEntry> chapter2Clicks();
void setUpChapter2();

}  // namespace tv
