/*
 * Moves a man through the plane physics world: each physics step turns the button flags into a
 * horizontal velocity or a jump and leaves his position to the engine. Short rays from two child
 * nodes, looked up at start, tell whether a wall blocks the walk and whether the feet touch
 * ground. Walking and jumping run before the standstill check, which reads the velocity they
 * leave.
 */
#include "avatars/man_4.h"

#include <cmath>

#include "controls/buttons.h"
#include "frame/chapters.h"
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

constexpr float kGroundTop = 2.6f;
constexpr float kGroundGain = 0.5f;
constexpr float kAirTop = 2.5f;
constexpr float kAirGain = 0.3f;
constexpr float kJumpSpeed = 8.8f;
constexpr float kStill = 0.01f;
constexpr float kInAir = 0.1f;
constexpr float kWallRay = 0.1f;
constexpr float kFootRay = 0.05f;
constexpr float kFootSpread = 0.27f;
constexpr float kWallRayHeights[] = {0, 0.3f, 0.6f};
constexpr std::uint32_t kGroundMask = 1u << Man_4::kGroundLayer;

// Only what the scene marks static stops a man; a body that moves gets pushed.
bool isStatic(const Node& n) {
    // A node without a plane-world body falls through to true, so it blocks like a wall.
    for (const Rigidbody* rb : n.getAll<Rigidbody>())
        if (rb->world == static_cast<int>(PhysicsWorldKind::Plane)) return rb->type() == BodyType::Static;
    return true;
}

}  // namespace

void Man_4::describe(FieldVisitor& v) {
    v.field("manType", type);
    v.field("act", act);
}

void Man_4::onStart() {
    down = NodeRef(node()->findChild("down"));
    right = NodeRef(node()->findChild("right"));
    if (!down || !right) logger().error("man: " + node()->path() + " needs the children down and right");
    up_dir = {0.5f, 0.2f, 0};
    down_dir = {0.5f, -0.2f, 0};
    left_dir = {-0.2f, 0.5f, 0};
    right_dir = {0.2f, 0.5f, 0};
    logger().log("get animator");
}

Rigidbody* Man_4::rig() const { return node()->get<Rigidbody>(); }
Image* Man_4::img() const { return node()->get<Image>(); }
Animator* Man_4::ani() const { return node()->get<Animator>(); }

void Man_4::setAct(bool b) {
    act = b;
    Tool::setA(node(), b ? 1.0f : 0.5f);
}

void Man_4::manAni(const std::string& name) {
    Animator* a = ani();
    // Walking asks for the same animation every step; a state already playing is not triggered
    // again.
    if (!a || !node()->activeInHierarchy() || a->state == name) return;
    a->setTrigger(name);
}

void Man_4::die(bool die, const std::string& tag) {
    manAni("die");
    if (!die || !Game::game) return;
    Game::game->playerDie(0.5f, tag, false);
    Game::game->setAct_bt("", "");
}

void Man_4::onPhysicsStep(float) {
    // A platform moved by a tween does not wake a man resting on it, and a man
    // asleep on it would stay in the air when it leaves: the men never sleep.
    if (Rigidbody* body = rig()) body->addForce({0, 0});
    // The man not under control leaves only here, after the force above, so he is kept awake too.
    if (Game::state != Game::States::playing || !act) return;
    if (Left::isDown) walk(-1);
    // With both buttons held and free space, a man at rest gets -0.5, then +0.5: he stays put,
    // facing right.
    if (Right::isDown) walk(1);
    if (Up::isDown) moveUp();
    if (Rigidbody* body = rig(); body && body->velocity.length() < kStill) manAni("init");
}

void Man_4::walk(int dir) {
    Vec3& scale = node()->localScale;
    // He turns before the wall check because the scale mirrors the child `right`, putting the rays
    // on the side he walks towards.
    if (static_cast<int>(scale.x) != dir) scale = {static_cast<float>(dir), scale.y, 1};
    if (!haveWalkSpace(dir)) return;
    Rigidbody* body = rig();
    if (!body) return;
    Vec2& v = body->velocity;
    // Air is judged by vertical speed, not by the foot rays, so near the top of a jump the ground
    // values apply.
    const bool inAir = std::fabs(v.y) > kInAir;
    // On the ground from rest: 0.5, 1.0, 1.5, 2.0, 2.5, then 2.6, as 2.5 is not below 2.1. The
    // test ignores direction, so turning at 2.6 gives -2.6 at once.
    walk_speed = inAir ? kAirTop : kGroundTop;
    speed_inv = inAir ? kAirGain : kGroundGain;
    // One gain a step up to within one gain of the top speed, then the top speed.
    if (std::fabs(v.x) < walk_speed - speed_inv)
        v.x += speed_inv * static_cast<float>(dir);
    else
        v.x = walk_speed * static_cast<float>(dir);
    if (std::fabs(v.y) < kStill) manAni("walk");
}

bool Man_4::haveWalkSpace(int dir) const {
    Node* front = right.get();
    if (!front) return true;
    const Vec2 from = front->position().xy();
    for (float h : kWallRayHeights) {
        const auto hit = engine().planePhysics().raycast({from.x, from.y + h}, {static_cast<float>(dir), 0}, kWallRay,
                                                         kGroundMask);
        if (hit && hit->node && isStatic(*hit->node)) return false;
    }
    return true;
}

bool Man_4::atGround() const {
    Node* feet = down.get();
    if (!feet) return false;
    const Vec2 at = feet->position().xy();
    // One ray on each side of the feet lets him jump with only one edge on a platform.
    for (float dx : {-kFootSpread, kFootSpread, -kFootSpread, kFootSpread})
        if (engine().planePhysics().raycast({at.x + dx, at.y}, {0, -1}, kFootRay, kGroundMask)) return true;
    return false;
}

void Man_4::moveUp() {
    if (!atGround()) return;
    // Vertical speed is replaced, not added to, so a moving platform does not change the take-off
    // speed.
    if (Rigidbody* body = rig()) body->velocity = {body->velocity.x, kJumpSpeed};
    if (Sound::own) {
        if (type == 0)
            Sound::own->soundAt("jump", 0.5f, 2, true);
        else
            Sound::own->soundAt("man2_call", 0.5f, 0, true);
    }
    manAni("jump");
    // Uses up the press. A press in mid-air returns early above and leaves the flag set.
    Up::isDown = false;
    if (const Chapter* ch = chapterFor(Game::levelNo); ch && ch->manJumped) ch->manJumped(*this);
}

}  // namespace tv
