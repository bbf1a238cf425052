/*
 * Thin wrappers that let chapter scripts reach the running game, its event component and a node's
 * box collider without repeating null checks. State is read from the statics at each call, so
 * nothing here goes stale when a scene is reloaded.
 */
#include "frame/script_kit.h"

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv::kit {

bool playing() { return Game::state == Game::States::playing; }

void plainDeath() { Game::game->playerDie(0.5f, "", false); }

GameEvent* events() { return GameEvent::instance; }

Node* playerNode() { return Game::game ? Game::game->player.get() : nullptr; }

void startOnPlayer(const std::string& name, Routine (GameEvent::*make)()) {
    Node* p = playerNode();
    // make is called on the event component, so both checks must come before it.
    if (p && events()) engine().routines().start(p, name, (events()->*make)());
}

void enableBox(Node* n, bool enabled) {
    if (auto* box = n ? n->get<BoxCollider>() : nullptr) box->enabled = enabled;
}

void setTrigger(Node* n, bool trigger) {
    if (auto* box = n ? n->get<BoxCollider>() : nullptr) box->isTrigger = trigger;
}

}  // namespace tv::kit
