/*
 * Puts the chapter into its starting state. It wires the riddle fields first, whichever start
 * follows, then picks one of three starts from the records: under the lift, past the stone, or
 * from the beginning. Each start places the figure and sets the level's nodes to match that
 * progress. Game::game must exist before the call, since it is used without a check.
 */
#include <string>
#include <utility>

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

constexpr float kBlackAlpha = 0.7f;
constexpr float kKnifeDelay = 1;
constexpr float kKnifeFlight = -16;
constexpr float kKnifeTime = 1;
constexpr float kBlockDelay = 0.5f;
constexpr float kStartLock = 0.5f;

// Keeps the figure's depth and clears its velocity, so that it doesn't arrive still moving from
// before.
void placePlayer(Vec2 at) {
    if (Node* p = Game::game->player.get()) {
        p->setPosition({at, p->position().z});
        if (auto* body = p->get<Rigidbody>()) body->velocity = {};
    }
}

void show(const char* name, bool shown) {
    if (Node* n = Tool::getLevel_tr(name)) n->setActive(shown);
}

// Under the lift: the knives and the door are behind, the dark passage is open.
void restoreLift() {
    placePlayer({6, -6});
    if (Node* cam = Tool::camera()) cam->setPosition({6, -5.5f, -10});
    for (const char* name : {"g7", "g1", "g3", "g5"}) show(name, false);
    for (const char* name : {"grass", "~", "knifes", "p5s"}) show(name, true);
    // Gives at once the darkness that openStone in the events reaches by a fade, with the same
    // alpha of 0.7.
    if (Node* black = Tool::getLevel_tr("black")) {
        black->setActive(true);
        Tool::setA(black, kBlackAlpha);
    }
}

// Past the stone: the knife flies at the figure once more, a second after it arrives.
void restoreKnife() {
    placePlayer({17, -1.5f});
    show("flower0", false);
    show("flower1", false);
    Node* knifes = Tool::getLevel_tr("knifes");
    if (knifes) knifes->setActive(true);
    // The knife is the group's first child. It is hidden while the group is shown, so nothing
    // hangs in the air during the second before its flight.
    if (Node* knife = knifes ? knifes->child(0) : nullptr) {
        knife->setActive(false);
        Game::delay_do(
            [ref = NodeRef(knife)] {
                // The knife may have been destroyed while the delay ran.
                Node* k = ref.get();
                if (!k) return;
                k->setActive(true);
                engine().tweens().moveX(k, kKnifeFlight, kKnifeTime)->setRelative().onComplete([ref] {
                    engine().scene().destroy(ref.get());
                });
                Sound::play("knife");
            },
            kKnifeDelay);
    }
    // The block, its mark and the stone are hidden because this start lies beyond them.
    for (const char* name : {"x0", "x1", "tree/a", "g5"}) show(name, false);
    if (Node* tree = Tool::getLevel_tr("tree"))
        if (auto* box = tree->get<BoxCollider>()) box->enabled = false;
    if (Node* tile = Tool::getLevel_tr("tile"))
        if (auto* img = tile->get<Image>()) img->enabled = true;
}

void freshStart() {
    placePlayer({-2, -0.5f});
    // x0Move_2 takes the figure's position as its base when it begins, so whatever the figure
    // moves in this first half second doesn't shift the block. The screen lock below is given the
    // same 0.5.
    Game::delay_do(
        [] {
            Node* p = Game::game->player.get();
            if (p && GameEvent::instance) engine().routines().start(p, "x0Move_2", GameEvent::instance->x0Move_2());
        },
        kBlockDelay);
    InputManager::lockScreen(kStartLock, true);
}

// The sign of the lower cave asks its riddle through the level's own two fields.
void wireRiddle() {
    using Answer = void (Game::*)(const std::string&);
    // Pairs each field with its handler as a pointer to member, so one loop can wire both.
    const std::pair<const char*, Answer> fields[]{
        {"Canvas/Input0", &Game::getInput0_l2},
        {"Canvas/Input1", &Game::getInput1_l2},
    };
    for (const auto& [path, answer] : fields) {
        Node* n = Tool::getLevel_tr(path);
        InputField* field = n ? n->get<InputField>() : nullptr;
        // A field that isn't in the level is skipped and the other is still wired.
        if (!field) continue;
        field->onEndEdit.add([answer](const std::string& text) {
            // Game::game is looked up when the text is entered, not when the handler is added, so
            // the handler holds no pointer to a particular game.
            if (Game::game) (Game::game->*answer)(text);
        });
    }
}

}  // namespace

void setUpChapter2() {
    wireRiddle();
    Game::game->sendBtsBack();
    if (Player::own) Player::own->playerDir = 1;
    // The order decides when both records exist: "000" is asked first, so the lift wins over the
    // knife.
    if (Tool::hasRecord("000"))
        restoreLift();
    else if (Tool::hasRecord("knife"))
        restoreKnife();
    else
        freshStart();
}

}  // namespace tv
