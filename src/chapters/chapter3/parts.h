#pragma once
#include <span>
#include <string_view>

#include "controls/click_table.h"

namespace tv {

class Node;
class Player;

// The pieces of chapter 3's table entry, each in a file of its own.
void chapter3Trigger(Player& player, Node& other);
void chapter3Collision(Player& player, Node& other);
std::span<const ClickEntry> chapter3Clicks();
void setUpChapter3();

// The lever on the top floor swings until it wakes the giant (trigger "p9").
void swingLever_3();
// The skeleton under the road rises (trigger "p0").
void raiseSkeleton_3();
// The giant's hand lifts a figure standing on its middle (collision "body").
void watchBody_3(Node& body);

// While the man on the bridge asks and answers, the camera shows him and the player;
// it moves in `seconds` to where it shows him standing at manX.
void frameTalk_3(float manX, float seconds);
void endTalk_3();

// How the man takes a typed answer: 0 refused, 1 the answer he asked for, 2 the
// cheeky one; -1 when it is not five characters long.
int riddleKind_3(std::string_view typed, bool chinese);

}  // namespace tv
