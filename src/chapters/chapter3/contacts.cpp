/*
 * Turns each touch of the figure into its effect in the level. The touched node's name is looked
 * up in one table for triggers or another for collisions, and a name that isn't there does
 * nothing. Names are therefore also the state: handlers change them to stop a repeat, to switch
 * between two handlers, or to bring a spent object back. Longer scenes go on in delays and tweens,
 * which look their nodes up again, or in routines of GameEvent.
 */
#include <map>
#include <string>

#include "avatars/player.h"
#include "chapters/chapter3/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/script_kit.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using namespace kit;

using Entry = void (*)(Player&, Node& touched);

constexpr float kSquirrel2Wait = 3;
constexpr float kSquirrel2QuickWait = 1;
constexpr float kSquirrel2Run = 1;
constexpr float kTileRename = 0.5f;
constexpr float kSwingAngle = -90;
constexpr float kSwingTime = 1;
constexpr float kCamTime = 0.2f;
constexpr float kUpperCamY = 8.6f;
constexpr float kMiddleCamY = 6.7f;
constexpr float kLampCamY = 6;
constexpr float kCallLock = 1000;
constexpr float kCallAfter = 2;
constexpr float kCallVolume = 0.7f;
constexpr float kCallUnlockAfter = 4;
constexpr float kLandLock = 1;
constexpr float kManLaughAfter = 1;
constexpr int kLaughBubbles = 5;
constexpr float kSwordsDrop = 0.3f;
constexpr float kDownWaterSpeech = 1;
constexpr float kWomanCallVolume = 0.2f;
constexpr float kWomanCallDeath = 1;
constexpr float kManLock = 1000;
constexpr float kManStep = 5;
constexpr float kManWalk = 0.3f;
constexpr float kManAsks = 4;

void show(const std::string& path) {
    if (Node* n = Tool::getLevel_tr(path)) n->setActive(true);
}

void cameraTo(float y, float t) {
    if (Node* cam = Tool::camera()) engine().tweens().moveY(cam, y, t);
}

// A spent object armed again under its own name.
void arm(const std::string& path, const std::string& name) {
    // The name has to be one of the table keys, or the object stays without effect.
    if (Node* n = Tool::getLevel_tr(path)) n->setName(name);
}

// The tile group's name answers the next touch after a moment: "temp" matches nothing.
void renameLater(Node& tile, const char* name) {
    tile.setName("temp");
    // The delay outlives this call, so it keeps a ref and its own copy of the name.
    Game::delay_do([ref = NodeRef(&tile), next = std::string(name)] {
        if (Node* t = ref.get()) t->setName(next);
    }, kTileRename);
}

// ---- triggers

// A second squirrel comes to look at the figure.
void onLau4(Player&, Node&) {
    Node* said = Tool::getLevel_tr("level2_1");
    const bool shown = said && Game::game->showSaid(said, false);
    Node* squirrel = Tool::getLevel_tr("squirrel2");
    if (!squirrel) return;
    squirrel->setActive(true);
    // The squirrel waits 3 s if a speech was shown and 1 s if not.
    Game::delay_do([ref = NodeRef(squirrel)] {
        Node* s = ref.get();
        Node* p = playerNode();
        // The figure's position is read after the wait, so the squirrel runs to where the figure
        // is then, not to where it touched the trigger.
        if (s && p) engine().tweens().moveX(s, p->position().x, kSquirrel2Run);
    }, shown ? kSquirrel2Wait : kSquirrel2QuickWait);
}

void onSw(Player&, Node&) { Game::game->playerDie(0.5f, "die_sw", false); }

void onTile(Player&, Node& touched) {
    if (events()) events()->topTile_(&touched);
    renameLater(touched, "tile_");
    Sound::play("man1_call");
}

void onTileUp(Player&, Node& touched) {
    if (events()) events()->topTile(&touched);
    renameLater(touched, "tile");
    Sound::play("de");
}

// The pendulum starts to swing: on its first stroke it knocks the boulder loose.
void onSwitch(Player&, Node& touched) {
    // A loop count of -1 never ends, and Yoyo plays each second stroke backwards: a second to -90
    // degrees, a second back.
    if (Node* ball = Tool::getLevel_tr("small_ball"))
        engine().tweens().rotate(ball, {0, 0, kSwingAngle}, kSwingTime)->setLoops(-1, LoopType::Yoyo);
    Sound::play("de");
    Tool::reName_removed(&touched, false);
}

void onP9(Player&, Node& touched) {
    swingLever_3();
    Tool::spend(&touched);
}

// Works in a pair with onG3: this one raises the camera to 8.6 and arms g3, that one lowers it to
// 6.7 and arms p8. Each spends itself, so they can only alternate.
void onP8(Player&, Node& touched) {
    cameraTo(kUpperCamY, kCamTime);
    Tool::spend(&touched);
    arm("level3_1/opa/g3", "g3");
}

// A voice from above; the way up appears.
void onP6(Player&, Node& touched) {
    // The long lock is not meant to run out; the last step of the sequence below replaces it.
    InputManager::lockScreen(kCallLock, true);
    Tool::showSaid("level3_1/lau6", true);
    show("level3_1/p7");
    Tool::recordWithLevel("p6_3", 1, -2);
    auto seq = engine().tweens().sequence();
    seq->appendInterval(kCallAfter);
    seq->appendCallback([] {
        if (Sound::own) Sound::own->soundAt("man1_call", kCallVolume, 0, true);
    });
    // Counted from the call, not from the touch: the call comes at 2 s and the lock goes at 6.
    seq->appendInterval(kCallUnlockAfter);
    seq->appendCallback([] { InputManager::lockScreen(0, true); });
    Tool::spend(&touched);
}

void onP5(Player&, Node& touched) {
    show("level3_1/opa/g1");
    // Set in one jump, unlike the glide of cameraTo.
    if (Node* cam = Tool::camera()) Tool::setY(cam, kLampCamY);
    show("level3_1/lamp");
    Tool::spend(&touched);
}

void onP1(Player&, Node& touched) {
    startOnPlayer("sword_3", &GameEvent::sword_3);
    Tool::spend(&touched);
}

void onP0(Player&, Node& touched) {
    raiseSkeleton_3();
    Tool::reName_removed(&touched, false);
}

// Under the hovering skeleton: it drops behind the figure and the road turns treacherous.
void onDownSke(Player&, Node& touched) {
    if (events()) events()->skelenton_3(1);
    // These two patches answer to onWhite, so from now on stepping on one takes the road away.
    enableBox(Tool::getLevel_tr("white"), true);
    enableBox(Tool::getLevel_tr("white1"), true);
    InputManager::lockScreen(kLandLock, true);
    Sound::play("door");
    Tool::spend(&touched);
}

// The first time only, a death for a laugh.
void onP10(Player&, Node&) {
    // The record, not a changed name, keeps this to one time. It is written before the death, so
    // the next touch returns here.
    if (Tool::hasRecord("p10_3")) return;
    Tool::recordWithLevel("p10_3", 1, -2);
    Game::game->playerDie(0.5f, "", true);
}

// Stepping in it wakes the man, who keeps the figure talking while the floor waits.
void onBian(Player&, Node& touched) {
    Sound::play("eat3");
    // Loads the level part only if it isn't there yet, which avoids a second copy. It has to come
    // before the lookup of lau4, which lies inside it.
    if (!Tool::getLevel_tr("level3_1", true)) Tool::loadTr("level3_1", 'l', true);
    Tool::recordWithLevel("bian_3", 1, -2);
    Node* lau = Tool::getLevel_tr("level3_1/lau4");
    // The laugh is timed to follow the speech: if that takes 6 s, the value passed is 7. With no
    // speech shown there is no laugh.
    if (lau && Game::game->showSaid(lau, false))
        Tool::sound_de("manLaught", Game::game->getSaidTime(lau, kLaughBubbles) + kManLaughAfter);
    startOnPlayer("man_3", &GameEvent::man_3);
    Tool::reName_removed(&touched, false);
}

void onSwords(Player&, Node& touched) {
    // The swords come down to the height of the road g0, whatever height they hung at.
    if (Node* g0 = Tool::getLevel_tr("g0")) engine().tweens().moveY(&touched, g0->position().y, kSwordsDrop);
    Sound::play("sword");
    Tool::spend(&touched);
}

// The patch shows the sky through the road, and the road is gone.
void onWhite(Player&, Node& touched) {
    // The patch takes the camera's background colour before it is shown, so it looks like a gap;
    // without a camera it keeps its own colour.
    if (auto* img = touched.get<Image>()) {
        if (Node* cam = Tool::camera())
            if (auto* c = cam->get<Camera>()) img->color = c->background;
        img->enabled = true;
    }
    if (Node* par = Game::game->level_par.get()) par->setAsFirstSibling();
    // With its box off, g0 no longer holds anything up.
    enableBox(Tool::getLevel_tr("g0"), false);
    Tool::recordWithLevel("white_3", 1, -2);
    Tool::spend(&touched);
}

// Keys must match the node names exactly. The three white patches share one handler, and "tile"
// and "tile_" are one node in its two states.
const std::map<std::string, Entry, std::less<>> kTriggers{
    {"lau4", onLau4},     {"sw", onSw},         {"tile", onTile},     {"tile_", onTileUp},
    {"switch", onSwitch}, {"p9", onP9},         {"p8", onP8},         {"p6", onP6},
    {"p5", onP5},         {"p1", onP1},         {"p0", onP0},         {"downSke_tri", onDownSke},
    {"p10", onP10},       {"bian", onBian},     {"swords", onSwords}, {"white", onWhite},
    {"white1", onWhite},  {"white2", onWhite},
};

// ---- collisions

void onG3(Player&, Node& touched) {
    cameraTo(kMiddleCamY, kCamTime);
    Tool::spend(&touched);
    arm("level3_1/p8", "p8");
}

void onBall1(Player&, Node& touched) {
    Sound::play("de");
    plainDeath();
    // The tween to stop is looked for on the parent, the lever, and not on the ball that was
    // touched.
    if (Node* lever = touched.parent()) engine().tweens().kill(lever);
}

void onBall0(Player&, Node&) { Game::game->playerDie(0.5f, "die_ball0", false); }

void onSquirrel(Player&, Node& touched) {
    // Its run is stopped first, so the squirrel stays where it met the figure.
    engine().tweens().kill(&touched);
    Game::game->playerDie(0.5f, "die_squ", false);
    Tool::spend(&touched);
}

void onP4(Player&, Node&) {
    Sound::play("kaca");
    plainDeath();
}

// The cesspit: a word from the man, then the death that names it.
void onP3(Player&, Node&) {
    Sound::play("down_water");
    // Death comes after 1 s plus the length of the speech: with a speech of 5 s, 6 s after the
    // fall.
    Game::delay_do([] {
        Node* lau = Tool::getLevel_tr("level3_1/lau3");
        if (!lau) return;
        Game::game->showSaid(lau, true);
        Game::delay_do([] {
            // Another death may have come during the speech, so play is checked again.
            if (playing() && Player::own) Player::own->die("die_bian", true);
        }, Game::game->getSaidTime(lau, -1));
    }, kDownWaterSpeech);
}

void onP2(Player&, Node& touched) {
    if (Sound::own) Sound::own->soundAt("woman_call", kWomanCallVolume, 1, true);
    // The death follows the call by a second and is dropped if play has ended by then.
    Game::delay_do([] {
        if (playing()) plainDeath();
    }, kWomanCallDeath);
    Tool::spend(&touched);
}

void onSkeleton(Player& player, Node&) {
    player.die("die_skelenton", false);
    Sound::play("hit");
}

void onBoard(Player& player, Node&) {
    Sound::play("hit");
    Tool::camShake();
    player.die("die_board", false);
}

void onBody(Player&, Node& touched) {
    watchBody_3(touched);
    Tool::spend(&touched);
}

// The man steps aside and asks his riddle.
void onMan(Player&, Node& touched) {
    InputManager::lockScreen(kManLock, true);
    // Uses where the man will stand, worked out before he moves: from x 20 the talk is framed at
    // 25, over the same 0.3 s as his walk.
    frameTalk_3(touched.position().x + kManStep, kManWalk);
    engine().tweens().moveX(&touched, kManStep, kManWalk)->setRelative().onComplete([] {
        if (Node* lau = Tool::getLevel_tr("level3_1/lau1")) Game::game->showSaid(lau, true);
        // The riddle starts 4 s after the walk ends, so 4.3 s after the touch, whether or not
        // there was a speech to show.
        Game::delay_do([] {
            if (events()) events()->answer_3();
        }, kManAsks);
    });
    Tool::recordWithLevel("man0_3", 1, -2);
}

const std::map<std::string, Entry, std::less<>> kCollisions{
    {"g3", onG3},       {"ball1", onBall1},       {"ball0_", onBall0}, {"squirrel", onSquirrel},
    {"p4", onP4},       {"p3", onP3},             {"p2", onP2},        {"skelenton", onSkeleton},
    {"board", onBoard}, {"body", onBody},         {"man", onMan},
};

// The handler is found before it runs, so it is free to rename the touched node.
void dispatch(const std::map<std::string, Entry, std::less<>>& table, Player& player, Node& other) {
    if (auto it = table.find(other.name()); it != table.end()) it->second(player, other);
}

}  // namespace

// The tables are kept apart: "g3" acts only as a collision and "p8" only as a trigger.
void chapter3Trigger(Player& player, Node& other) { dispatch(kTriggers, player, other); }

void chapter3Collision(Player& player, Node& other) { dispatch(kCollisions, player, other); }

}  // namespace tv
