#include "creatures/bullet.h"

#include <map>

#include "creatures/bullet_hits.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

// Chapters without a row have nothing a bullet reacts to.
const std::map<int, void (*)(Bullet&, Node&)> kHitsByChapter{
    {0, bulletHitsChapter0},
    {1, bulletHitsChapter1},  // chapter 1
};

}  // namespace

void Bullet::shoot(Vec2 pt0, int dir) {
    Node* self = node();
    self->setPosition({pt0, self->position().z});
    if (auto* body = self->get<Rigidbody>()) body->velocity = {kSpeed * static_cast<float>(dir), 0};
    if (Sound::own) Sound::own->soundAt("shoot", 0.5f, 0, true);
}

void Bullet::onTriggerEnter(const Contact& c) {
    Node* other = c.other;
    // What the player cannot see cannot be hit.
    if (!other || !Tool::inScreen(other)) return;
    logger().log("triger obj=" + other->name());
    if (auto it = kHitsByChapter.find(Game::levelNo); it != kHitsByChapter.end()) it->second(*this, *other);
}

}  // namespace tv
