/*
 * Turns the name of a touched node into the trap or step that belongs to it. The two functions at
 * the end go through dispatch, which looks the name up in one table for triggers or another for
 * collisions and calls the entry it finds; a name in neither does nothing. Since the name is the
 * key, renaming a node changes what its next contact does. The entries share state through the
 * scene: the cat's angle, and whether p8, p14 and p15 are active, which settles how the camera
 * follows the figure up and down.
 */
#include <cmath>
#include <map>
#include <string>

#include "avatars/player.h"
#include "chapters/chapter1/angles.h"
#include "chapters/chapter1/parts.h"
#include "chapters/chapter1/rides.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/script_kit.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using namespace kit;

using Entry = void (*)(Player&, Node& touched);

constexpr float kLedgeCam = 3;
constexpr float kTopCam = 8.5f;
constexpr float kRideDelay = 1.5f;
constexpr float kGorillaGravity = 3;
constexpr float kMachineNear = 4;
constexpr float kFartBelow = 2;

void setActive(const std::string& path, bool on) {
    if (Node* n = Tool::getLevel_tr(path)) n->setActive(on);
}

// A missing cat reads 0, the same as an upright one.
float catAngle() {
    Node* cat = Tool::getLevel_tr("level1_1/cat");
    return cat ? eulerZ(*cat) : 0;
}

// Up to the cat's roof: the camera climbs and the ways back down are armed.
void toTheTop() {
    // p8 and p15 both bring the camera back to 3 and switch themselves off when touched, so they
    // have to be switched on again here for the descent.
    Tool::camMoveY(kTopCam);
    setActive("level1_1/p8", true);
    setActive("level1_1/p15", true);
}

// ---- triggers

// Picked up facing the way it points it is a gun; facing it, it fires at its holder.
void onGun1(Player& player, Node& gun) {
    // The product is 1 when both scales have the same sign, 1 * 1 or -1 * -1, and -1 when they
    // differ. The cast truncates, so a product of 0.9 would count as 0 and leave the name "gun1".
    const float facing = player.node()->localScale.x * gun.localScale.x;
    // The name has to be settled before the pick-up: "gun" and "gun1" are separate acts in
    // chapter1.cpp, one counting its shots, the other firing back at the figure.
    if (static_cast<int>(facing) == 1) gun.setName("gun");
    if (events()) events()->pickActObj(&gun, Game::isPc ? "space*3" : "gun*3");
}

void onPlainDeath(Player&, Node&) { plainDeath(); }
void onBee(Player&, Node&) { Game::game->playerDie(0.2f, "die_bee", false); }
void onLaser(Player&, Node&) { Game::game->playerDie(0.2f, "die_laser", false); }

void onV(Player&, Node& touched) {
    // The picture is switched on before the death, so the player sees what was hit.
    if (auto* img = touched.get<Image>()) img->enabled = true;
    plainDeath();
}

void onLau3Die(Player&, Node&) { Game::game->playerDie(0.5f, "", true); }
void onTile(Player&, Node& touched) { turnWall(touched); }

void onWarn(Player&, Node& touched) {
    if (events()) events()->warn_1();
    Tool::flashName(&touched, 5);
}

void onSwitch(Player&, Node& touched) {
    if (events()) events()->shootArrow_1();
    Tool::reName_removed(&touched, false);
}

// The cat's tail: it rolls over and complains.
void onP9(Player&, Node& touched) {
    // Once rolled to -90 the cat reads 270 through eulerZ, which sends onP10 down its lying
    // branch. The remark waits for the 0.3 s roll to finish.
    if (Node* cat = Tool::getLevel_tr("level1_1/cat"))
        engine().tweens().rotate(cat, {0, 0, -90}, 0.3f)->onComplete([] {
            Game::game->showSaid(Tool::getLevel_tr("level1_1/lau5"), false);
        });
    Tool::spend(&touched);
}

// Onto the ledge: the checkpoint, and the cat wakes.
void onP8(Player& player, Node& touched) {
    const Rigidbody* body = player.rig();
    logger().log("y_v=" + std::to_string(body ? body->velocity.y : 0));
    Tool::camMoveY(kLedgeCam);
    // p8 arms p14, which lowers the camera to 0 and arms p8 again, so the two take turns as the
    // figure goes up and down. p15 is only of use on the way down from the top and is switched off
    // here.
    setActive("level1_1/p14", true);
    setActive("level1_1/cat", true);
    setActive("level1_1/p15", false);
    // Written once. setUpChapter1 reads it, after "roteBar", to put the figure back on the ledge.
    if (!Tool::hasRecord("p8_1")) Tool::recordWithLevel("p8_1", 1, -2);
    touched.setActive(false);
    Tool::flashName(&touched, 1);
}

// Out of the hole pops a man; the figure, startled, lets go of every button.
void onP22(Player&, Node& touched) {
    if (Node* man = Tool::underParObj(&touched, "man")) {
        man->setActive(true);
        // Two seconds are long enough for the man to be destroyed, so the callback holds a NodeRef
        // and asks it again.
        Game::delay_do([ref = NodeRef(man)] {
            if (Node* m = ref.get()) m->setActive(false);
        }, 2);
    }
    Game::game->playerBtEnable(false, 2, true);
    Tool::spend(&touched);
}

void onP18(Player&, Node& touched) {
    // Only an angle from 0 up to just under 1 counts as upright; a slight turn to -0.5 reads 359.5
    // and keeps the cat silent.
    if (static_cast<int>(catAngle()) == 0) Game::game->showSaid(Tool::getLevel_tr("level1_1/lau4"), false);
    Tool::reName_removed(&touched, false);
}

void onP3(Player&, Node& touched) {
    if (Tool::getLevel_tr("squriiel")) Game::game->showSaid(Tool::getLevel_tr("lau2"), false);
    engine().scene().destroy(&touched);
}

void onP19(Player&, Node& touched) {
    // The paths beginning with "level1_1/" used by the other entries need this piece to be loaded.
    Tool::loadTr("level1_1", 'l', true);
    Tool::reName_removed(&touched, false);
}

// Back on the ground from above: the camera comes down with the figure.
void onP2(Player&, Node& touched) {
    engine().scene().destroy(&touched);
    Node* cam = Tool::camera();
    // A camera at height 1 or below counts as down already, so there is neither a move nor a lock.
    if (!cam || cam->position().y <= 1) return;
    engine().tweens().moveY(cam, 0, 0.3f);
    // Input is held for exactly as long as the camera takes to come down.
    InputManager::lockScreen(0.3f, true);
}

// The way onto the bridge: the gorilla lets go of its branch.
void onP0(Player&, Node& touched) {
    Tool::spend(&touched);
    touched.setActive(false);
    Node* gorilla = Tool::getLevel_tr("gorillas");
    Rigidbody* body = gorilla ? gorilla->get<Rigidbody>() : nullptr;
    if (!body) return;
    body->setType(BodyType::Dynamic);
    body->gravityScale = kGorillaGravity;
}

void onP12(Player&, Node& touched) {
    // rideCat checks where the figure stands after the delay, not at the moment of contact. If the
    // figure is off the point, it gives the trigger the name "p12" again so that the ride can be
    // tried once more.
    Game::delay_do([ref = NodeRef(&touched)] {
        if (Node* t = ref.get()) rideCat(*t);
    }, kRideDelay);
    Tool::spend(&touched);
}

void onP13(Player&, Node&) {
    Sound::play("stuck");
    Game::game->playerDie(0.5f, "die_sharp", false);
}

// At the cat: a sitting cat breaks wind; a lying one is the step to the top, if a
// machine waits near it.
void onP10(Player&, Node& touched) {
    Node* cat = Tool::getLevel_tr("level1_1/cat");
    // With a limit of 2 after truncation, 1.9 still counts as sitting while 270 is lying. No cat
    // gives 0 and takes the sitting branch too.
    const float angle = cat ? eulerZ(*cat) : 0;
    if (static_cast<int>(angle) < kFartBelow) {
        if (events()) events()->fart_1();
        Tool::spend(&touched);
        return;
    }
    // The machine is called "fly1" only after the figure has left it or it has hit the channel.
    // With the cat at x 20, a machine at 23.5 is near enough and one at 25 is not; in that case
    // the trigger stays unspent and can be touched again later.
    Node* machine = Tool::getLevel_tr("level1_1/fly1");
    if (cat && machine && std::fabs(machine->position().x - cat->position().x) <= kMachineNear) {
        toTheTop();
        Tool::spend(&touched);
    }
}

// Same climb as in onP10, but with no condition on the cat or the machine.
void onP11(Player&, Node& touched) {
    toTheTop();
    Tool::flashName(&touched, 1);
}

void onP17(Player&, Node& touched) {
    Game::game->toNextLevel();
    engine().scene().destroy(&touched);
}

void onP14(Player&, Node& touched) {
    Tool::camMoveY(0);
    setActive("level1_1/p8", true);
    touched.setActive(false);
    Tool::flashName(&touched, 1);
}

void onP15(Player&, Node& touched) {
    Tool::camMoveY(kLedgeCam);
    touched.setActive(false);
    Tool::flashName(&touched, 1);
}

// Serves both "fly" and "fly1"; boardMachine itself checks the name, and only "fly" takes off.
void onMachine(Player& player, Node& touched) { boardMachine(player, touched); }

const std::map<std::string, Entry, std::less<>> kTriggers{
    {"gun1", onGun1},   {"wall1", onPlainDeath}, {"bee", onBee},     {"laser", onLaser},     {"arrow", onPlainDeath},
    {"v", onV},         {"lau3_die", onLau3Die}, {"tile", onTile},   {"warn", onWarn},       {"switch", onSwitch},
    {"p9", onP9},       {"p8", onP8},            {"p22", onP22},     {"p18", onP18},         {"p3", onP3},
    {"p19", onP19},     {"p2", onP2},            {"p0", onP0},       {"p12", onP12},         {"p13", onP13},
    {"p10", onP10},     {"p11", onP11},          {"p17", onP17},     {"p14", onP14},         {"p15", onP15},
    {"fly", onMachine}, {"fly1", onMachine},
};

// ---- collisions

void onSharp(Player&, Node&) { Game::game->playerDie(0.5f, "sharp_1", false); }

// The cup: a sip, a word about it, and the end.
void onCup(Player&, Node& cup) {
    Node* lau3 = Tool::getLevel_tr("lau3");
    // When the remark is shown, death waits until it has been up for its time; otherwise the
    // figure dies without that wait.
    if (Game::game->showSaid(lau3, false)) {
        Game::delay_do(
            [] {
                Game::game->playerDie(0.5f, "die_cup", true);
                logger().log("cup");
            },
            Game::game->getSaidTime(lau3, -1));
    } else {
        Game::game->playerDie(0.5f, "die_cup", false);
    }
    Tool::spend(&cup);
}

void onChannel(Player&, Node& channel) { hitChannel(channel); }

void onZ2(Player&, Node& touched) {
    engine().scene().destroy(&touched);
    Sound::play("de");
    // The lock of 2 s outlasts this half second, so the figure cannot be steered away before it
    // dies.
    Game::delay_do(plainDeath, 0.5f);
    InputManager::lockScreen(2, true);
}

const std::map<std::string, Entry, std::less<>> kCollisions{
    {"sharp_1", onSharp}, {"cup", onCup}, {"warn", onWarn}, {"channel", onChannel}, {"z2", onZ2},
};

void dispatch(const std::map<std::string, Entry, std::less<>>& table, Player& player, Node& other) {
    // The entries use Game::game without checking it, so this test has to come before the lookup.
    if (!Game::game) return;
    if (auto it = table.find(other.name()); it != table.end()) it->second(player, other);
}

}  // namespace

void chapter1Trigger(Player& player, Node& other) { dispatch(kTriggers, player, other); }
void chapter1Collision(Player& player, Node& other) { dispatch(kCollisions, player, other); }

}  // namespace tv
