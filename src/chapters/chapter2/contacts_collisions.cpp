/*
 * Answers the figure's solid contacts in this chapter: chapter2Collision looks up the touched
 * node's name and runs its entry, ignoring names not in the table. The entries kill the figure,
 * lower the camera step by step down the shaft, or start the long rides on the boat and the lift.
 * Those rides begin after a short delay and run on tweens, so their callbacks reach the nodes
 * through NodeRef.
 */
#include <map>
#include <string>

#include "avatars/player.h"
#include "chapters/chapter2/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using Entry = void (*)(Player&, Node& touched);

constexpr float kBlackFade = 1;
// Far longer than the ride, 1 s of waiting plus 10 s of sailing; the lock is really ended by the
// ship's arrival.
constexpr float kShipLock = 1000;
constexpr float kShipCamY = -19.5f;
constexpr float kShipSetOff = 1;
constexpr float kShipEndX = 65;
constexpr float kShipTime = 10;
constexpr float kLiftSetOff = 0.5f;
constexpr float kLiftEndY = -16;
constexpr float kLiftCamY = -15;
constexpr float kLiftTime = 10;
constexpr float kLiftFade = 0.3f;
constexpr float kGrassSpeech = 2;

void loadLowerWorld() { Tool::loadTr("level2_1", 'l', false); }

void onSwitch0(Player& player, Node& touched) {
    // The switch kills only when met from its left; at the same x or further right nothing
    // happens.
    if (player.node()->position().x >= touched.position().x) return;
    touched.localScale = {-1, 1, touched.localScale.z};
    Sound::play("de");
    player.die("die_switch", false);
}

void onG8(Player&, Node& touched) {
    Tool::camMoveY(kLiftCamY);
    if (Node* black = Tool::getLevel_tr("black")) engine().tweens().fade(black, 0, kBlackFade);
    Tool::spend(&touched);
}

void onBat(Player&, Node&) { Game::game->playerDie(0.5f, "die_bat", false); }

void onKnife(Player& player, Node& touched) {
    player.die("die_knife", false);
    // Stops the knife's own motion, leaving it where it struck.
    engine().tweens().kill(&touched);
}

void onKnife1(Player&, Node&) { Tool::camMoveY(-5); }

// Second of three steps down: the camera goes to -5, -8 and then -12. The routine is started with
// the player's node as its owner.
void onKnife2(Player& player, Node& touched) {
    Tool::camMoveY(-8);
    if (GameEvent::instance) engine().routines().start(player.node(), "g7_2", GameEvent::instance->g7_2());
    Tool::spend(&touched);
}

void onKnife3(Player&, Node& touched) {
    Tool::camMoveY(-12);
    loadLowerWorld();
    Tool::spend(&touched);
}

void onCrumble(Player&, Node& touched) { Tool::reName_removed(&touched, false); }

// The figure rides the boat to the far shore with the controls held.
void onShip(Player& player, Node& touched) {
    InputManager::lockScreen(kShipLock, true);
    // As a child of the ship the figure is carried along by the ship's tween and needs no movement
    // of its own.
    player.node()->setParent(&touched, true);
    Tool::camMoveY(kShipCamY);
    Game::delay_do(
        [ref = NodeRef(&touched)] {
            Node* ship = ref.get();
            if (!ship) return;
            Sound::play("ship");
            engine().tweens().moveX(ship, kShipEndX, kShipTime)->onComplete([] { InputManager::lockScreen(0, true); });
        },
        kShipSetOff);
    Tool::spend(&touched);
}

void onGrass(Player& player, Node& touched) {
    Tool::said_do(Tool::getLevel_tr("lau0"), [ref = NodeRef(player.node())] {
        if (Node* p = ref.get())
            if (auto* pl = p->get<Player>()) pl->die("die_grass", false);
    }, kGrassSpeech);
    Tool::spend(&touched);
}

void onA(Player&, Node&) { Game::game->playerDie(0.2f, "die_a", false); }

// The lift sinks to the floor of the cave; a death on the way stops it and the camera.
void onLift(Player&, Node& touched) {
    loadLowerWorld();
    Tool::recordWithLevel("000", 1, -2);
    Game::delay_do(
        [ref = NodeRef(&touched)] {
            Node* lift = ref.get();
            Node* cam = Tool::camera();
            if (!lift || !cam) return;
            TweenEngine& tweens = engine().tweens();
            TweenPtr camMove = tweens.moveY(cam, kLiftCamY, kLiftTime);
            TweenPtr sink = tweens.moveY(lift, kLiftEndY, kLiftTime);
            // The callback belongs to the sinking tween, so it holds that tween weakly; a strong
            // pointer would make the tween own itself and keep it from being freed. The camera's
            // tween has no link back and can be held outright.
            sink->onUpdate([ref, camMove, weak = std::weak_ptr<Tween>(sink)] {
                // Camera and lift are separate tweens, so both must be killed when play ends, or
                // one would go on without the other.
                if (Game::state != Game::States::end) return;
                camMove->kill();
                if (auto s = weak.lock()) s->kill();
            });
            sink->onComplete([ref] { Tool::fadeDie(ref.get(), kLiftFade); });
        },
        kLiftSetOff);
    Tool::spend(&touched);
}

const std::map<std::string, Entry, std::less<>> kCollisions{
    {"switch0", onSwitch0}, {"g8", onG8},       {"bat", onBat},     {"knife", onKnife},
    {"knife1", onKnife1},   {"knife2", onKnife2}, {"knife3", onKnife3}, {"p8", onCrumble},
    {"p9", onCrumble},      {"ship", onShip},   {"grass", onGrass}, {"a", onA},
    {"000", onLift},
};

}  // namespace

void chapter2Collision(Player& player, Node& other) {
    if (auto it = kCollisions.find(other.name()); it != kCollisions.end()) it->second(player, other);
}

}  // namespace tv
