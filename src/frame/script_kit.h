#pragma once
#include <string>

#include "platform/routine/routine.h"

namespace tv {

class GameEvent;
class Node;

// The handful of calls every chapter's contact and event scripts make.
namespace kit {

bool playing();
// The ordinary death: half a second, no die tag of its own.
void plainDeath();
// The scene's event component; null on a scene without one.
GameEvent* events();
// The figure; null before a level is up.
Node* playerNode();
// Starts one of GameEvent's routines on the figure, when both are there.
void startOnPlayer(const std::string& name, Routine (GameEvent::*make)());
void enableBox(Node* n, bool enabled);
void setTrigger(Node* n, bool trigger);

}  // namespace kit
}  // namespace tv
