#include "creatures/arrow.h"

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

void Arrow::onTriggerEnter(const Contact& c) {
    if (!c.other || !Game::game) return;
    Node* self = node();
    if (c.other->name() == "player") {
        Game::game->playerDie(0.5f, "die_arrow", false);
        engine().tweens().kill(self);
        return;
    }
    if (auto* box = self->get<BoxCollider>()) box->isTrigger = false;
    // Stuck means stuck: a solid arrow left dynamic would drift out of the wall or
    // sag under the figure standing on it.
    if (auto* body = self->get<Rigidbody>()) {
        body->setType(BodyType::Kinematic);
        body->velocity = {};
    }
    engine().tweens().kill(self);
    Vec3 at = self->position();
    at.x += kStickBack;
    self->setPosition(at);
    Sound::play("arrow_ok", 2);
}

}  // namespace tv
