#pragma once

namespace tv {

class Node;
class Player;

// Each chapter's own reactions to what the figure touches, run after the
// general rules: one file per chapter.
void chapter0Trigger(Player& player, Node& other);
void chapter0Collision(Player& player, Node& other);

}  // namespace tv
