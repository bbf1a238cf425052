/*
 * Turns what the brothers touch in chapter 6 into actions, picking a handler by the touched node's
 * name from one table for triggers and another for solid bodies. Short effects happen here, while
 * platform rides, the bird and the pot's card are handed to GameEvent and the ledge scenes to
 * their own functions. Names carry the state: a node that is renamed once used no longer matches
 * its row. The rope platform takes this furthest, as touching, landing and jumping each depend on
 * the name it has at that moment.
 */
#include <map>
#include <string>

#include "avatars/man_4.h"
#include "avatars/twin_men.h"
#include "chapters/chapter6/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using Row = void (*)(Man_4& man, Node& other);

// Lower than the -0.9 limit in drop2_6, so a full descent counts there as the deepest case.
constexpr float kRopeBottom = -1.2f;
constexpr float kRopeTime = 3;

GameEvent* events() { return GameEvent::instance; }

// The type tells switch_6 who boards and where the ride ends: 0 and 1 come from l_switch and
// r_switch, 2 and 3 from r_switch1 and l_switch1.
void switchPlatform(Node& sw, int type) {
    if (events()) events()->switch_6(&sw, type);
}

// ---- triggers

void onP16(Man_4&, Node& trigger) {
    Game::game->cam_follow = false;
    Tool::reName_removed(&trigger, false);
}

void onLSwitch1(Man_4&, Node& sw) {
    // switch_6 moves the switch's parent, so the switch has to hang under r_move before the call
    // or another node would ride.
    if (Node* rMove = Tool::getLevel_tr("r_move")) sw.setParent(rMove, true);
    switchPlatform(sw, 3);
    Tool::recordWithLevel("ok1_6", 1, -2);
}

void onRSwitch1(Man_4&, Node& sw) { switchPlatform(sw, 2); }
void onLSwitch(Man_4&, Node& sw) { switchPlatform(sw, 0); }

void onRSwitch(Man_4&, Node& sw) {
    switchPlatform(sw, 1);
    if (Node* next = Tool::getLevel_tr("l_switch1")) next->setActive(true);
}

void onP0(Man_4& man, Node& trigger) {
    if (events()) engine().routines().start(man.node(), "bird_6", events()->bird_6());
    Tool::reName_removed(&trigger, false);
}

// The ledge asks who comes: the younger brother meets the squirrel's trap, the
// elder the way on.
void onP36(Man_4& man, Node& trigger) {
    Game::game->showSaid(Tool::getLevel_tr("level6_1/lau10"), true);
    const char* sign = "level6_1/lau8";
    // The sign shown here is also a row in kCollisions: lau9 leads to squirrelKills_6, lau8 to
    // squirrelLeaves_6. Progress is recorded on the second way only.
    if (man.type == 1)
        sign = "level6_1/lau9";
    else
        Tool::recordWithLevel("p3_6", 1, -2);
    if (Node* block = Tool::getLevel_tr(sign)) block->setActive(true);
    Tool::spend(&trigger);
}

void onP26(Man_4& man, Node& trigger) { finalScene_6(man, trigger); }

const std::map<std::string, Row, std::less<>> kTriggers{
    {"p1_6", onP16},       {"l_switch1", onLSwitch1}, {"r_switch1", onRSwitch1}, {"l_switch", onLSwitch},
    {"r_switch", onRSwitch}, {"p0", onP0},             {"p3_6", onP36},           {"p2_6", onP26},
};

// ---- bodies

void onSwitch2(Man_4& man, Node& sw) {
    if (Node* lau6 = Tool::getLevel_tr("lau6")) lau6->setActive(true);
    if (!Tool::getLevel_tr("level6_1")) Tool::loadTr("level6_1", 'l', true);
    Game::delay_do([] {
        if (Node* lau6 = Tool::getLevel_tr("lau6")) lau6->setActive(false);
    }, 6);
    if (events()) engine().routines().start(man.node(), "toG2_6", events()->toG2_6());
    Tool::reName_removed(&sw, false);
    InputManager::lockScreen(2, true);
}

// The pot: the brother in control falls in; the other one ends his part of the story.
void onG3Die(Man_4& man, Node& pot) {
    logger().log("is act=" + man.node()->name());
    if (man.isAct()) {
        Game::game->playerDie(0.2f, "die_pot1", false);
        return;
    }
    Game::game->showSaid(Tool::getLevel_tr("level6_1/lau7"), true);
    Game::delay_do([] {
        if (events()) events()->end_6();
    }, 4);
    // This long lock lasts through the 4 second wait and the card; the last step of end_6 lifts
    // it.
    InputManager::lockScreen(1000, true);
    Game::game->setAct_bt("", "");
    Tool::spend(&pot);
}

void onTile6(Man_4&, Node& tile) {
    if (auto* img = tile.get<Image>()) img->enabled = true;
}

void onBird(Man_4& man, Node& bird) {
    Sound::play("bird1");
    Tool::fadeDie(&bird, 0.3f);
    Game::delay_do([ref = NodeRef(man.node())] { Tool::playerSaid(ref.get(), "lau1", false); }, 1);
}

// The rope platform goes down under the first brother; a jump cuts it short.
void onDrop(Man_4&, Node& drop) {
    engine().tweens().kill(&drop);
    // drop2_6 must run before the rename, because it finds the platform as "drop_" and would miss
    // "drop__". The final name also keeps a later jump from moving drop2 again.
    engine().tweens().moveY(&drop, kRopeBottom, kRopeTime)->onComplete([ref = NodeRef(&drop)] {
        if (events()) events()->drop2_6();
        if (Node* d = ref.get()) d->setName("drop__");
    });
    Sound::play("rope");
    Tool::spend(&drop);
}

const std::map<std::string, Row, std::less<>> kCollisions{
    {"switch2", onSwitch2}, {"g3_die", onG3Die}, {"lau9", squirrelKills_6}, {"lau8", squirrelLeaves_6},
    {"tile_6", onTile6},    {"bird", onBird},    {"drop", onDrop},
};

// A name without a row does nothing.
void run(const std::map<std::string, Row, std::less<>>& rows, Man_4& man, Node& other) {
    if (auto it = rows.find(other.name()); it != rows.end()) it->second(man, other);
}

}  // namespace

void chapter6ManTrigger(Man_4& man, Node& other) { run(kTriggers, man, other); }

void chapter6ManCollision(Man_4& man, Node& other) { run(kCollisions, man, other); }

void chapter6ManJumped(Man_4&) {
    Node* drop = ropePlatform("drop");
    if (!drop) return;
    // Stopping the descent first leaves the platform at the height it has reached, and drop2_6
    // reads that height to choose how far drop2 goes.
    engine().tweens().kill(drop);
    if (Sound::own) Sound::own->stopSound(0);
    if (events()) events()->drop2_6();
    drop->setName("drop__");
}

}  // namespace tv
