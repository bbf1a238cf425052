/*
 * Reacts only to a contact named exactly "bee", playing a sound and fading the bee out.
 */
#include "creatures/laser.h"

#include "frame/tool.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

void Laser::onTriggerEnter(const Contact& c) {
    if (!c.other || c.other->name() != "bee") return;
    Sound::play("bee_die", 1);
    Tool::fadeDie(c.other, kBeeFade);
}

}  // namespace tv
