/*
 * Turns the button flags into the figure's motion, one physics step at a time and only in the
 * playing state. Walking changes the sideways speed and jumping the upward one, both directly on
 * the rigid body; the idle animation is chosen last, from the speed that results. While lotus is
 * set, the jump button drives the flight instead, and each press brings its end nearer.
 */
#include <cmath>

#include "avatars/player.h"
#include "controls/buttons.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/input_event.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kAirSpeedInv = 0.3f;
constexpr float kGroundSpeedInv = 0.5f;
constexpr float kTopSpeed = 3.5f;
constexpr float kFootRay = 0.1f;
constexpr std::uint32_t kGroundMask = 1u << 8;

void playerAni(const std::string& name) {
    if (Game::game) Game::game->playerAni(name);
}

bool onGround(const std::array<NodeRef, 5>& points) {
    for (std::size_t i = 0; i < 2; ++i)
        if (Node* foot = points[i].get())
            if (engine().physics().raycast(foot->position().xy(), {0, -1}, kFootRay, kGroundMask)) return true;
    return false;
}

}  // namespace

void Player::onPhysicsStep(float) {
    if (Game::state != Game::States::playing) return;
    if (Left::isDown) walk(-1);
    if (Right::isDown) walk(1);
    if (Up::isDown) {
        moveUp();
        // Clearing the flag makes one press one jump; the walking flags are left set, so holding
        // them keeps the figure moving.
        Up::isDown = false;
    }
    if (Rigidbody* body = rig(); body && body->velocity.length() < 0.01f) playerAni("init");
}

void Player::walk(int type) {
    Rigidbody* body = rig();
    if (!body) return;
    // A playerDir of -1 mirrors the controls: the right button then gives -1, and both the facing
    // and the speed follow it.
    const int a = type * playerDir;
    Vec3& scale = node()->localScale;
    if (static_cast<int>(scale.x) != a) scale.x = static_cast<float>(a);
    Vec2& v = body->velocity;
    walk_speed = kTopSpeed;
    // From rest on the ground the speed grows by 0.5 a step up to 3.0. That is no longer below 3.5
    // - 0.5, so the seventh step sets 3.5. In the air the increment is 0.3 and the jump to full
    // speed comes from 3.2 on.
    speed_inv = std::fabs(v.y) > 0.1f ? kAirSpeedInv : kGroundSpeedInv;
    // Below the top band the figure gains one increment per step; from there on,
    // and at once after a reversal at full speed, it runs at the top speed.
    if (std::fabs(v.x) < walk_speed - speed_inv)
        v.x += speed_inv * static_cast<float>(a);
    else
        v.x = walk_speed * static_cast<float>(a);
    // A figure that rises or falls keeps its present animation.
    if (std::fabs(v.y) < 0.01f) playerAni("walk");
}

void Player::moveUp() {
    Rigidbody* body = rig();
    if (!body) return;
    if (lotus) {
        // The jump button steers the lotus flight instead.
        Node* western = Tool::getLevel_tr("western");
        if (!western) return;
        Tool::toCam_x(western);
        body->gravityScale = 0.4f;
        body->velocity = {1, 3};
        auto* img = western->get<Image>();
        if (!img) return;
        // The flight's progress is kept in the alpha of "western". The test below uses the target,
        // since the fade needs 0.2 seconds to reach it: a press at 0.95 aims at 1.05 and ends the
        // flight at once.
        const float target = img->color.a + 0.1f;
        engine().tweens().fade(western, target, 0.2f);
        // Flown into the full light: the flight is over.
        if (target >= 1 && InputEvent::instance) InputEvent::instance->fly_l0(0);
        return;
    }
    // anyCanJump grants a jump without ground underfoot and is used up by the next jump, wherever
    // that starts.
    if (!onGround(points) && !anyCanJump) return;
    playerAni("jump");
    body->velocity.y = up_speed;
    anyCanJump = false;
    isJumping = true;
    if (Sound::own) Sound::own->soundAt("jump", 0.5f, 2, true);
    // A boat that has sunk below -0.5 is lifted by 0.1 with each jump.
    if (Node* ship = ship_0.get(); ship && ship->localPosition.y < -0.5f)
        engine().tweens().moveY(ship, 0.1f, 0.3f)->setRelative();
}

}  // namespace tv
