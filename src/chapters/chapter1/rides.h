#pragma once

namespace tv {

class Node;
class Player;

// The chapter's longer contact entries, each in the words of its own trap.
void turnWall(Node& tile);
void rideCat(Node& trigger);
void boardMachine(Player& player, Node& machine);
void hitChannel(Node& channel);

}  // namespace tv
