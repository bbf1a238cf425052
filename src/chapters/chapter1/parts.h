#pragma once

namespace tv {

class Node;
class Player;

// The pieces of chapter 1's table entry, each in a file of its own.
void chapter1Trigger(Player& player, Node& other);
void chapter1Collision(Player& player, Node& other);
void setUpChapter1();

}  // namespace tv
