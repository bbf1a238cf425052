/*
 * Holds chapter 0's answers to what the figure touches. The two functions at the end choose the
 * trigger or the collision table, and the touched node's name chooses the handler, so renaming a
 * node changes what its next touch does. Handlers alter the scene, hand over to GameEvent or
 * InputEvent, or bring about a death. Tool's records carry progress between touches and steer
 * later ones. Much of the work runs in delays and tweens, whose callbacks look nodes up again or
 * test a NodeRef.
 */
#include <map>
#include <string>

#include "avatars/player.h"
#include "chapters/chapter0/parts.h"
#include "chapters/chapter0/rides.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/script_kit.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/input_event.h"
#include "services/sound.h"

namespace tv {

namespace {

using namespace kit;

using Entry = void (*)(Player&, Node& touched);

constexpr float kGunEndY = -1.8f;
constexpr float kGunKeep = 2;
constexpr float kCupTop = 4;
constexpr float kCupRise = 4;
constexpr float kSwitchFallGravity = 8;
constexpr float kFlowerFallGravity = 10;
constexpr float kWaveMargin = 0.1f;

void flyEnd(int type) {
    if (InputEvent::instance) InputEvent::instance->fly_l0(type);
}

void cupDown() {
    if (events()) events()->cupDown_l0();
}

void birdsFly() {
    if (events()) events()->bird_l0();
}

void enableImage(Node& n) {
    if (auto* img = n.get<Image>()) img->enabled = true;
}

// A still body falls from now on: dynamic, with the given pull.
void drop(Node* n, float gravity, bool freeze) {
    if (!n) return;
    Rigidbody* body = n->get<Rigidbody>();
    // A node that has been mere scenery gets its body here, so callers need not prepare one.
    if (!body) body = n->add<Rigidbody>();
    body->setType(BodyType::Dynamic);
    body->gravityScale = gravity;
    body->freezeRotation = freeze;
}

// ---- triggers

// The way out: the trapped cup rises and the next chapter opens.
void onSwitch1(Player&, Node& touched) {
    // The rise starts half a second after the touch and takes four, with the screen locked for as
    // long. The next level is opened by the end of the tween, about 4.5 seconds after the touch.
    Game::delay_do(
        [] {
            Sound::play("win2");
            InputManager::lockScreen(kCupRise, true);
            if (Node* cup = Tool::getLevel_tr("level0_1/cup_"))
                engine().tweens().moveY(cup, kCupTop, kCupRise)->onComplete([] { Game::game->toNextLevel(); });
        },
        0.5f);
    // The switch goes at once, while the delayed part is still waiting, so it cannot be touched
    // twice.
    engine().scene().destroy(&touched);
    Sound::play("de");
}

void onTop2(Player&, Node& touched) {
    // What comes out depends on whether "p8" can still be found: if so, the object appears and
    // "p8" is taken away; if not, a flower grows.
    if (Tool::getLevel_tr("level0_1/p8", true)) {
        if (events()) events()->topObj(&touched, kGunEndY, -1);
        Tool::removedObj("level0_1/p8", 'l');
    } else {
        if (Node* flower = touched.findChild("flower1")) {
            // Flattened before it is shown, so the flower grows from nothing instead of flashing
            // up at full height.
            flower->localScale = {1, 0, 1};
            flower->setActive(true);
            engine().tweens().scaleY(flower, 1, 0.3f);
        }
        if (Node* label = touched.findChild("text")) label->setActive(false);
    }
    Tool::spend(&touched);
}

// The gun keeps two steps ahead of the figure until the left wall stops it.
void onTop3(Player&, Node& touched) {
    Node* gun = events() ? events()->topObj(&touched, kGunEndY, -1) : nullptr;
    Node* lbound = Tool::getLevel_tr("lbound");
    Tool::spend(&touched);
    if (!gun || !lbound) return;
    const float stopX = lbound->position().x + 1;
    // This tween moves the gun by nothing; its great length serves to call the update below on
    // each tick, from two seconds after the touch.
    auto& run = *engine().tweens().moveY(gun, 0, 100000);
    run.setRelative().setDelay(2);
    run.onUpdate([ref = NodeRef(gun), stopX] {
        Node* g = ref.get();
        Node* p = playerNode();
        if (!g || !p) return;
        const float gx = g->position().x;
        const float ahead = p->position().x - gx;
        // The sum comes to the figure's x minus 2. With the gun at 10 and the figure at 9, ahead
        // is -1 and the gun goes to 7. If the figure then turns back to 12, ahead is 5 and the gun
        // stays. Once it is left of stopX it no longer moves.
        if (gx >= stopX && ahead <= kGunKeep) Tool::setX(g, gx - (kGunKeep - ahead));
    });
}

void onGun(Player&, Node& touched) {
    if (events()) events()->pickActObj(&touched, "");
}

void onTree(Player&, Node&) { birdsFly(); }

void onSwitch(Player&, Node& touched) {
    cupDown();
    Tool::reName_removed(&touched, false);
}

// The hanging switch comes down as a solid block; it kills until it has landed.
void onP8(Player&, Node& touched) {
    Tool::reName_removed(&touched, false);
    if (Node* switch1 = Tool::getLevel_tr("level0_1/switch1")) {
        drop(switch1, kSwitchFallGravity, true);
        // As a trigger, "switch1" would run the way out from the other table. Made solid, it is
        // looked up among the collisions, where that name kills.
        setTrigger(switch1, false);
        Game::delay_do(
            [ref = NodeRef(switch1)] {
                // The new name leads to the landed handler, so from 0.7 seconds on a touch lowers
                // the cup instead of killing.
                if (Node* s = ref.get()) s->setName("switch1_");
            },
            0.7f);
    }
    Tool::sound_de("de", 0.5f);
}

void onP7(Player&, Node& touched) {
    // One touch starts the scene three times, two seconds apart; the trigger is spent at once, so
    // the series is not begun again.
    for (float at : {0.0f, 2.0f, 4.0f})
        Game::delay_do([] { startOnPlayer("chicket_0", &GameEvent::chicket_0); }, at);
    Tool::spend(&touched);
}

// The hidden object is looked for under the touched node's parent, so the two must stay siblings
// in the level.
void showSibling(Node& touched, const char* name) {
    if (Node* n = Tool::underParObj(&touched, name)) n->setActive(true);
    Tool::spend(&touched);
}

void onP6(Player&, Node& touched) { showSibling(touched, "top1"); }
void onP5(Player&, Node& touched) { showSibling(touched, "top0"); }

// The room closes behind the figure: the left bound moves to the sign.
void onP4(Player&, Node& touched) {
    Tool::camTo(playerNode(), 0);
    Node* lbound = Tool::getLevel_tr("lbound");
    Node* sign = Tool::getLevel_tr("sign0");
    // The bound is moved and made solid only when both nodes exist; otherwise it keeps its place.
    if (lbound && sign) {
        lbound->setPosition(sign->position());
        enableBox(lbound, true);
    }
    Tool::spend(&touched);
}

// The flower on the branch drops and, if the figure lives, turns into the lotus.
void onP20(Player&, Node& touched) {
    // With the record "flower" present the drop is skipped, but the trigger is still put away.
    if (!Tool::hasRecord("flower")) {
        Node* flower = Tool::getLevel_tr("flower");
        drop(flower, kFlowerFallGravity, true);
        Game::delay_do(
            [ref = NodeRef(flower)] {
                Node* f = ref.get();
                if (!f) return;
                engine().tweens().scaleY(f, 0, 0.3f)->onComplete([] {
                    // The falling flower kills on touch, so the state is asked again after the 1.3
                    // seconds of fall and shrinking, and a dead figure gets no lotus.
                    if (!playing()) return;
                    Node* lotus = Tool::getLevel_tr("lotus");
                    if (!lotus) return;
                    lotus->setActive(true);
                    engine().tweens().fade(lotus, 1, 0.3f);
                    Sound::play("ok");
                });
            },
            1);
    }
    Tool::reName_removed(&touched, false);
}

void onP1(Player& player, Node& touched) { boardShip(player, touched); }

// The shore: the sea and its boat are built when the figure walks, not flies, there.
void onP0(Player&, Node& touched) {
    Node* p = playerNode();
    // The child "lotus_" marks a figure in flight. Returning here leaves the trigger in place, so
    // it still works when the figure comes on foot.
    if (!p || p->findChild("lotus_")) return;
    // The record is tested first, so with "ship" present the room is not loaded and "western"
    // keeps its place in the order.
    if (!Tool::hasRecord("ship") && Tool::loadTr("level0_2", 'l', true))
        // The dusk of the walk on the far shore must cover the sea's room too.
        if (Node* western = Tool::getLevel_tr("western")) western->setAsLastSibling();
    engine().scene().destroy(&touched);
}

void onP10(Player&, Node& touched) {
    startOnPlayer("hell_l0", &GameEvent::hell_l0);
    Tool::spend(&touched);
}

// In the water: a boat still afloat means the figure fell out of it; a sunk one drowned it.
void onWave(Player&, Node& touched) {
    Node* ship = Tool::getLevel_tr("level0_2/ship");
    Node* wave = Tool::getLevel_tr("level0_2/wave");
    // With the wave at -2, a boat at -2.05 still counts as afloat and one at -2.3 as sunk. A
    // missing boat or wave gives the plain death too.
    if (!ship || !wave || ship->position().y >= wave->position().y - kWaveMargin) {
        Sound::play("drop");
        plainDeath();
        return;
    }
    Sound::play("drink");
    Game::game->playerBtEnable(false, 2, true);
    // Ending the state now keeps other contacts out during the two seconds before the death is
    // shown.
    Game::state = Game::States::end;
    Game::delay_do([] { Game::game->playerDie(0.5f, "die_water", true); }, 2);
}

void onWhite(Player&, Node&) { enableBox(Tool::getLevel_tr("g0"), false); }

// The pit: a tombstone rises, then the dark ending.
void onA(Player&, Node& touched) {
    Sound::play("fall_down");
    Tool::spend(&touched);
    InputManager::lockScreen(1, false);
    TweenEngine& tweens = engine().tweens();
    // The steps run one after another: the stone appears after one second and the ending comes two
    // seconds later, three after the touch.
    auto seq = tweens.sequence();
    seq->appendInterval(1);
    seq->appendCallback([] {
        if (Node* stela = Tool::getLevel_tr("level0_2/stela")) stela->setActive(true);
        Sound::play("hit1");
    });
    seq->appendInterval(2);
    seq->appendCallback([] { flyEnd(1); });
}

void onBird2(Player&, Node& touched) {
    Game::game->sendBtsBack();
    Sound::play("bird1");
    if (auto* ani = touched.get<Animator>()) ani->play("bird2");
    Tool::flashName(&touched, 3);
}

void onCup(Player&, Node&) { plainDeath(); }

// Keyed by the node's name, not its tag. A name may stand in both tables with different effects:
// "tree" as a trigger frees the birds, while as a collision it also kills.
const std::map<std::string, Entry, std::less<>> kTriggers{
    {"switch1", onSwitch1}, {"top2", onTop2}, {"top3", onTop3}, {"gun", onGun},   {"tree", onTree},
    {"switch", onSwitch},   {"p8", onP8},     {"p7", onP7},     {"p6", onP6},     {"p5", onP5},
    {"p4", onP4},           {"p20", onP20},   {"p1", onP1},     {"p0", onP0},     {"p10", onP10},
    {"wave", onWave},       {"white", onWhite}, {"a", onA},     {"bird2", onBird2}, {"cup", onCup},
};

// ---- collisions

void onSwitch1Falling(Player&, Node&) { plainDeath(); }

// Lowers the cup just as the "switch" trigger does, then puts the block away.
void onSwitch1Landed(Player&, Node& touched) {
    cupDown();
    Tool::reName_removed(&touched, false);
}

void onFlyDie(Player&, Node&) { flyEnd(0); }

// The sea laughs at the first fall only.
void onDownDie(Player&, Node&) {
    if (Tool::hasRecord("laugh1")) {
        plainDeath();
        return;
    }
    // Written before the death, so the next fall finds the record and takes the plain branch.
    Tool::recordWithLevel("laugh1", 1, -2);
    Game::game->playerDie(0.5f, "", true);
}

void onLotus(Player& player, Node& touched) { rideLotus(player, touched); }

void onTreeHit(Player&, Node&) {
    Sound::play("tree_hit");
    Tool::camShake();
    birdsFly();
    Game::game->playerDie(0.5f, "die_tree", false);
}

void onTile(Player&, Node& touched) { enableImage(touched); }

void onHellDie(Player&, Node& touched) {
    // The state ends first, so further contacts are ignored while the sounds play. The laugh comes
    // after 0.5 seconds and the ending one second after that.
    Game::state = Game::States::end;
    Sound::play("manDie");
    Game::delay_do(
        [] {
            Sound::play("laugh", 1);
            Game::delay_do([] { flyEnd(1); }, 1);
        },
        0.5f);
    Tool::spend(&touched);
}

void onP2(Player&, Node& touched) {
    // The value 4 is left by the answer 0 in the front-or-back choice. In that case the room is
    // loaded and the trigger destroyed; otherwise it is merely spent.
    if (Tool::getRecord("start_type", 0) == 4) {
        Tool::loadTr("level0_1", 'l', true);
        engine().scene().destroy(&touched);
    } else {
        Tool::spend(&touched);
    }
}

void onFlower(Player&, Node&) {
    Sound::play("drop0");
    // Once "die_flower" is on record, the special death with its laugh gives way to the plain one.
    if (Tool::hasRecord("die_flower"))
        plainDeath();
    else
        Game::game->playerDie(0.5f, "die_flower", true);
}

void onSman(Player&, Node& touched) {
    // A stone man already dealt with is cleared away; otherwise the meeting begins.
    if (Tool::hasRecord("sman_0"))
        Tool::reName_removed(&touched, false);
    else
        meetStoneMan(touched);
}

void onMan(Player&, Node& touched) {
    startOnPlayer("man_l0", &GameEvent::man_l0);
    Tool::spend(&touched);
}

void onChicket(Player&, Node&) { plainDeath(); }

void onV(Player&, Node& touched) {
    enableImage(touched);
    Game::game->playerDie(0.5f, "die_chicket", false);
    Tool::spend(&touched);
}

const std::map<std::string, Entry, std::less<>> kCollisions{
    {"switch1", onSwitch1Falling}, {"switch1_", onSwitch1Landed}, {"fly_die", onFlyDie}, {"down_die", onDownDie},
    {"lotus", onLotus},           {"tree", onTreeHit},            {"tile", onTile},      {"hell_die", onHellDie},
    {"p2", onP2},                 {"flower", onFlower},           {"sman", onSman},      {"man", onMan},
    {"chicket", onChicket},       {"v", onV},
};

void dispatch(const std::map<std::string, Entry, std::less<>>& table, Player& player, Node& other) {
    // Many handlers use Game::game without a test of their own and rely on this one. A name that
    // is not in the table does nothing.
    if (!Game::game) return;
    if (auto it = table.find(other.name()); it != table.end()) it->second(player, other);
}

}  // namespace

void chapter0Trigger(Player& player, Node& other) { dispatch(kTriggers, player, other); }
void chapter0Collision(Player& player, Node& other) { dispatch(kCollisions, player, other); }

}  // namespace tv
