/*
 * Fires one bullet from beside the figure, lets it fly off in a straight line and destroys it at
 * the end, then puts the gun away once the shot count reaches four.
 */
#include "avatars/player.h"
#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr int kShots = 4;
constexpr float kMuzzleX = 1.3f;
constexpr float kMuzzleY = 0.2f;
constexpr float kRange = 40;
constexpr float kFlight = 8;

}  // namespace

void Player::shoot_2() {
    Node* gun = Tool::getFalseTr("canvas_2/gun_2");
    Node* self = node();
    const float d = self->localScale.x > 0 ? 1.0f : -1.0f;
    Node* bullet = Tool::loadTr("bullet", 'c', true);
    if (bullet) {
        bullet->setName("bullet_2");
        const Vec3 at = self->position();
        bullet->setPosition({at.x + kMuzzleX * d, at.y + kMuzzleY, at.z});
        // The gun can reverse the shot: a figure facing left (d = -1) with a gun scaled -1 gets -1
        // * -40, a flight of 40 to the right.
        const float way = gun && gun->localScale.x <= 0 ? -kRange : kRange;
        engine().tweens().moveX(bullet, d * way, kFlight)->setRelative().setEase(Ease::Linear).onComplete(
            [ref = NodeRef(bullet)] { engine().scene().destroy(ref.get()); });
    }
    ++bullet_no;
    if (bullet_no == kShots && gun) gun->setActive(false);
}

}  // namespace tv
