#include "avatars/man_parts.h"

#include "avatars/man_contact.h"
#include "controls/input_manager.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr float kExitPause = 1.0f;
constexpr float kChoiceAfter = 7.0f;

bool ended() { return Game::state == Game::States::end; }

// The head and the body are carried by the line's body, so what they meet comes
// to them as an overlap; a solid part of theirs would report a collision.
void meet(Node* other) {
    if (!ended() && other) manMeets(*other);
}

void reachExit(Node& head, Node& exit) {
    if (auto* rb = head.get<Rigidbody>()) {
        rb->setType(BodyType::Static);
        rb->velocity = {};
    }
    logger().log("p7");
    Tool::spend(&exit);
    Game::delay_do(
        [] {
            if (ended()) return;
            InputManager::lockScreen(1000, true);
            Game::game->setAct_bt("", "");
            Tool::showSaid("lau2", true);
            Game::delay_do(
                [] {
                    if (GameEvent::instance) GameEvent::instance->loadChoose_4();
                },
                kChoiceAfter);
        },
        kExitPause);
}

}  // namespace

void ManHead::onTriggerEnter(const Contact& c) {
    if (!c.other || ended()) return;
    if (c.other->name() == "p7") return reachExit(*node(), *c.other);
    meet(c.other);
}

void ManHead::onCollisionEnter(const Contact& c) { meet(c.other); }

void ManBody::onTriggerEnter(const Contact& c) { meet(c.other); }

void ManBody::onCollisionEnter(const Contact& c) { meet(c.other); }

}  // namespace tv
