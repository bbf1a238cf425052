/*
 * Stages three happenings of chapter 0: a cup drops, a second room is loaded, and a flock of birds
 * flies off. Each finds its nodes by level path and returns quietly when a needed one is missing.
 * The room and the birds also check that they have not come already. Steps that run later hold a
 * NodeRef and resolve it again, because the node may be gone by then.
 */
#include <string>
#include <vector>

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

constexpr float kCupGravity = 4;
constexpr float kCupLandTime = 0.7f;
constexpr float kBirdFlight = 3;

}  // namespace

void GameEvent::cupDown_l0() {
    Node* cup = Tool::getLevel_tr("level0_1/cup");
    if (!cup) return;
    cup->setActive(true);
    if (auto* body = cup->get<Rigidbody>()) body->gravityScale = kCupGravity;
    Tool::sound_de("de", 0);
    Tool::sound_de("hit", 0.5f);
    // Once down, the cup stays put: no body, and only its first box still solid.
    Game::delay_do(
        [ref = NodeRef(cup)] {
            Node* c = ref.get();
            if (!c) return;
            if (auto* body = c->get<Rigidbody>()) c->removeComponent(body);
            if (auto boxes = c->getAll<BoxCollider>(); boxes.size() > 1) boxes[1]->enabled = false;
        },
        kCupLandTime);
}

void GameEvent::loadLevel0_1() {
    if (Tool::getLevel_tr("level0_1")) return;
    if (Node* lbound = Tool::getLevel_tr("lbound"))
        if (auto* box = lbound->get<BoxCollider>()) box->enabled = false;
    if (Node* room = Tool::loadTr("level0_1", 'l', true)) Tool::setX(room, InputManager::lBound);
}

void GameEvent::bird_l0() {
    if (Tool::hasRecord("bird_0")) return;
    // Recorded before the flock is loaded, so a repeated call stops at the check above while the
    // birds are still flying.
    Tool::recordWithLevel("bird_0", 1, -2);
    Node* birds = Tool::loadTr("birds_0", 'l', true);
    if (!birds) return;
    // The first half are the birds, the second half their goals; an odd last one stays.
    const std::size_t n = birds->childCount() / 2;
    // With 7 children n is 3: children 0 to 2 fly to where 3 to 5 stand, and child 6 is left
    // alone.
    for (std::size_t i = 0; i < n; ++i) {
        Node* bird = birds->child(i);
        if (auto* ani = bird->get<Animator>()) ani->enabled = true;
        engine().tweens().move(bird, birds->child(n + i)->position(), kBirdFlight)->onComplete([ref = NodeRef(bird)] {
            engine().scene().destroy(ref.get());
        });
    }
    Sound::play("bird_fly", 1);
}

}  // namespace tv
