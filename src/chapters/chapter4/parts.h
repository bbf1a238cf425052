#pragma once

namespace tv {

class Node;
class PlayerMan;

// The pieces of chapter 4 its table joins.
void setUpChapter4();
void lineManTrigger(PlayerMan& man, Node& other);
void kickerFocus(bool focused);

// The kicker's corner: its objects sit under "kicker", apart from the pads.
inline constexpr const char* kKicker = "kicker/";

}  // namespace tv
