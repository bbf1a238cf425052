#pragma once

namespace tv {

class Node;
class Player;

// The longer chapter-0 contacts, each a small scene of its own.
void rideLotus(Player& player, Node& lotus);
void meetStoneMan(Node& sman);
void boardShip(Player& player, Node& trigger);

}  // namespace tv
