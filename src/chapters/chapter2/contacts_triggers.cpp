/*
 * Answers the trigger contacts of this chapter: chapter2Trigger finds the entry for the touched
 * node's name and runs it, and unknown names pass without effect. Switches move or release swords,
 * flowers reverse the controls, and other triggers reveal hidden pieces, kill the figure or end
 * the level. Most of the work is done straight away on nodes found by name; what happens later
 * goes through delays that hold a NodeRef, since the node may be gone by then.
 */
#include <map>
#include <string>

#include "avatars/player.h"
#include "chapters/chapter2/parts.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using Entry = void (*)(Player&, Node& touched);

constexpr float kSwordFallY = -1;
constexpr float kSwordFallTime = 0.3f;
constexpr float kSword2Delay = 0.1f;
constexpr float kSword2Rise = 10;
constexpr float kSword2Time = 0.5f;
constexpr float kDropGravity = 2;
constexpr float kAppleFadeDelay = 1;
constexpr float kAppleFade = 0.3f;
constexpr float kFlowerGone = 2;
constexpr float kBlackFade = 1;

// The z scale is kept; a -1 mirrors the picture along that axis.
void flip(Node& n, float x, float y) { n.localScale = {x, y, n.localScale.z}; }

// Moves by a distance, not to a height. A null node is let through because delayed callers pass
// whatever their NodeRef still finds.
void moveBy(Node* n, float dy, float t) {
    if (n) engine().tweens().moveY(n, dy, t)->setRelative();
}

// Gives a resting body its fall: dynamic, with this pull.
void drop(Node* n, float gravity) {
    if (!n) return;
    Rigidbody* body = n->get<Rigidbody>();
    // A node without a body gets one here, so it need not be prepared in the scene.
    if (!body) body = n->add<Rigidbody>();
    body->setType(BodyType::Dynamic);
    body->gravityScale = gravity;
    body->simulated = true;
}

void onSwitch1(Player&, Node& touched) {
    flip(touched, -1, -1);
    Sound::play("de");
    // An absolute height, unlike moveBy: the sword ends at y -1 wherever it hung.
    if (Node* sword = Tool::getLevel_tr("sword2")) engine().tweens().moveY(sword, kSwordFallY, kSwordFallTime);
    Tool::spend(&touched);
}

// The sword beside the switch goes away when it stands there, and comes down when it is gone.
void onSwitch2(Player&, Node& touched) {
    Sound::play("de");
    Node* sword = Tool::underParObj(&touched, "sword2");
    const NodeRef ref(sword);
    // An active sword at y 3 is lifted by 10 to 13. An inactive one at 13 is first made visible
    // and then lowered to 3, so the same switch can stand for either surprise.
    if (sword && sword->activeSelf()) {
        flip(touched, -1, -1);
        Game::delay_do([ref] { moveBy(ref.get(), kSword2Rise, kSword2Time); }, kSword2Delay);
    } else {
        if (sword) sword->setActive(true);
        flip(touched, -1, 1);
        Game::delay_do(
            [ref] {
                moveBy(ref.get(), -kSword2Rise, kSword2Time);
                Sound::play("sword", 1);
            },
            kSword2Delay);
    }
    Tool::spend(&touched);
}

void onSwitch3(Player&, Node& touched) {
    drop(Tool::getLevel_tr("p5s/sword"), kDropGravity);
    Sound::play("de");
    engine().scene().destroy(&touched);
}

void onLau4(Player&, Node& touched) {
    // Until this holds the trigger is left unspent, so a later contact can still bring up the
    // remark.
    if (!Tool::isSaid(3)) return;
    Game::game->showSaid(&touched, false);
    Tool::spend(&touched);
}

void onSword(Player&, Node&) { Game::game->playerDie(0.5f, "die_sword", false); }
void onSword1(Player&, Node&) { Game::game->playerDie(0.2f, "die_sword1", false); }

void onTree(Player&, Node& touched) {
    if (Node* apple = touched.child(0)) {
        // The apple already has its body and only needs to be simulated to fall, so drop is not
        // used; a second later it starts to fade.
        if (auto* body = apple->get<Rigidbody>()) body->simulated = true;
        Game::delay_do([ref = NodeRef(apple)] { Tool::fadeDie(ref.get(), kAppleFade); }, kAppleFadeDelay);
    }
    Sound::play("de");
    Tool::spend(&touched);
}

// Left walks right from here on; a second flower turns it back.
void onFlower(Player& player, Node& touched) {
    // Negating makes flowers cancel out in pairs: 1 becomes -1, and the next flower makes it 1
    // again.
    player.playerDir = -player.playerDir;
    // Only the image is hidden, not the node, because its child may have to show the remark below.
    // The node and that child are destroyed together 2 s later.
    if (auto* img = touched.get<Image>()) img->enabled = false;
    // The remark appears for the first flower only; once the record exists, later ones just turn
    // the controls.
    if (!Tool::hasRecord("flowerDie")) {
        Tool::recordWithLevel("flowerDie", 1, -2);
        if (Node* said = touched.child(0)) said->setActive(true);
    }
    Tool::spend(&touched);
    Game::delay_do([ref = NodeRef(&touched)] { engine().scene().destroy(ref.get()); }, kFlowerGone);
}

void onFlowerDie(Player&, Node&) { Game::game->playerDie(0, "", true); }

void onP7(Player&, Node& touched) {
    Game::game->toNextLevel();
    engine().scene().destroy(&touched);
}

void lighten() {
    if (Node* black = Tool::getLevel_tr("black")) engine().tweens().fade(black, 0, kBlackFade);
}

void onP6(Player&, Node& touched) {
    lighten();
    engine().scene().destroy(&touched);
}

void onP5(Player&, Node&) { Game::game->playerDie(0.5f, "die_p5", false); }

void openUnder(Node& touched, const char* shown) {
    // The trigger goes along with its parent, so touched is not used after this.
    if (Node* par = touched.parent()) engine().scene().destroy(par);
    if (Node* n = Tool::getLevel_tr(shown)) n->setActive(true);
}

void onP1(Player&, Node& touched) { openUnder(touched, "v"); }
// Brings up "p5s", the group that holds the sword released by onSwitch3.
void onP0(Player&, Node& touched) { openUnder(touched, "p5s"); }

void onShowTile(Player&, Node& touched) {
    if (Node* tile = Tool::getLevel_tr("tile")) tile->setActive(true);
    engine().scene().destroy(&touched);
}

void onWave(Player&, Node&) {
    Sound::play("putong");
    Game::game->playerDie(0.5f, "", false);
}

const std::map<std::string, Entry, std::less<>> kTriggers{
    {"switch1", onSwitch1}, {"switch2", onSwitch2}, {"switch3", onSwitch3},   {"lau4", onLau4},
    {"sword", onSword},     {"sword1", onSword1},   {"tree", onTree},         {"flower0", onFlower},
    {"flower1", onFlower},  {"flower_die", onFlowerDie}, {"p7", onP7},        {"p6", onP6},
    {"p5", onP5},           {"p1", onP1},           {"p0", onP0},             {"showTile", onShowTile},
    {"wave", onWave},
};

}  // namespace

// The lookup uses the name the node has at this moment, so a node renamed earlier is matched by
// its new name.
void chapter2Trigger(Player& player, Node& other) {
    if (auto it = kTriggers.find(other.name()); it != kTriggers.end()) it->second(player, other);
}

}  // namespace tv
