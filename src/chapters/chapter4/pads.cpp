/*
 * Turns a touched node's name into an effect on the line man: lineManTrigger looks the name up in
 * kPads and runs the handler found there, and an unlisted name does nothing. Handlers change
 * gravity, show or hide level nodes, recolour tiles, or pass deaths and timed steps to Game. What
 * they need to remember is kept in the scene, in scales, colours and active flags. Steps that run
 * later hold NodeRefs and look their node up again before touching it.
 */
#include <map>
#include <string>
#include <string_view>

#include "avatars/player_man.h"
#include "chapters/chapter4/parts.h"
#include "controls/input_manager.h"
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

constexpr float kColourTime = 0.3f;
const Color kGreenBc{0, 0.4f, 0, 0.2f};
const Color kGreenTile{0, 0.4f, 0, 0.3f};
const Color kRedBc{1, 0, 0, 0.2f};
const Color kRedTile{1, 0, 0, 0.4f};
constexpr float kDroppedTileY = 1.45f;
constexpr int kSwitchTiles[]{8, 9, 10};

Node* level(const std::string& path) { return Tool::getLevel_tr(path); }

void show(Node* n, bool b) {
    if (n) n->setActive(b);
}

void colourTo(Node* n, Color c) {
    if (n) engine().tweens().color(n, c, kColourTime);
}

// Takes effect at once, where colourTo fades over 0.3 seconds; a null node or one without an Image
// is skipped.
void setColour(Node* n, Color c) {
    if (auto* img = n ? n->get<Image>() : nullptr) img->color = c;
}

void setGravity(PlayerMan& man, float g) {
    if (Rigidbody* r = man.rig()) r->gravityScale = g;
}

void plainDeath() { Game::game->playerDie(0.5f, "", false); }

// Green shows the way up; red hides it again and drops the green tile, still
// green, into the way over the pit.
void onSwitch(PlayerMan&, Node& sw) {
    // The switch's x scale is its memory: 1 means this touch turns it on, and the flip to -1 below
    // makes the next one turn it off. The cast truncates, so 0.99 would read as 0 and count as
    // off.
    const bool on = static_cast<int>(sw.localScale.x) == 1;
    Node* tiles = level("tiles");
    Node* bc1 = level("bc1");
    colourTo(bc1, on ? kGreenBc : kRedBc);
    for (int i : kSwitchTiles) colourTo(tiles ? tiles->child(static_cast<std::size_t>(i)) : nullptr, on ? kGreenTile : kRedTile);
    if (!on)
        if (Node* mtile1 = tiles ? tiles->find("moveTile/mtile1") : nullptr)
            if (auto* img = mtile1->get<Image>(); img && img->color.g > 0.9f) {
                // The red set here has green 0, so later switch-offs fail the 0.9 test and leave
                // the dropped tile alone.
                Tool::setY(mtile1, kDroppedTileY);
                img->color = kRedTile;
            }
    show(level("p2"), on);
    sw.localScale = {on ? -1.0f : 1.0f, 1, sw.localScale.z};
    if (Sound::own) Sound::own->soundAt("bling", 0.5f, 1, true);
    Tool::flashName(&sw, 1);
}

// The gravity handlers set absolute scales, so they don't compound: 5 followed by -2.5 leaves
// -2.5.
void onHeavy(PlayerMan& man, Node& pad) {
    setGravity(man, 5);
    Tool::spend(&pad);
}

// Runs for a pad named "p2" and uncovers level node "p3", while onFloatDown does the reverse. The
// first child is activated too, because a node shows only when its own flag and its parents' are
// on.
void onUpsideDown(PlayerMan& man, Node& pad) {
    setGravity(man, -2.5f);
    Node* p3 = level("p3");
    show(p3, true);
    show(p3 ? p3->child(0) : nullptr, true);
    pad.setActive(false);
    Tool::flashName(&pad, 1);
}

void onFloatDown(PlayerMan& man, Node& pad) {
    setGravity(man, 0.5f);
    Node* p2 = level("p2");
    show(p2, true);
    show(p2 ? p2->child(0) : nullptr, true);
    pad.setActive(false);
    Tool::flashName(&pad, 1);
}

// The scissors: the line shrinks away and the man goes on as a head on feet.
void onScissors(PlayerMan& man, Node& pad) {
    InputManager::lockScreen(1000, true);
    Game::game->setAct_bt("", "");
    Game::delay_do(
        [ref = NodeRef(man.node())] {
            Tool::showSaid("lau1", true);
            // setUpChapter4 looks for this same 39 in "step_4" and then hides "p4" and the moving
            // tile, so the two values must change together.
            Tool::recordWithLevel("step_4", 39, -2);
            Game::delay_do(
                [ref] {
                    // Four seconds have passed since the touch, so recovery starts only if the
                    // node and its PlayerMan can still be found.
                    Node* n = ref.get();
                    if (PlayerMan* m = n ? n->get<PlayerMan>() : nullptr)
                        engine().routines().start(n, "recover_mid", m->recover_mid());
                },
                3);
        },
        1);
    Tool::spend(&pad);
}

// The pad under a moving tile sets it sliding; some tiles change colour on the way.
void onTilePad(PlayerMan& man, Node& pad) {
    Node* tile = pad.parent();
    if (!tile) return;
    man.tile_move(tile);
    logger().log("tiles child no=" + std::to_string(tile->parent() ? tile->parent()->childCount() : 0));
    const NodeRef ref(tile);
    const std::string name = tile->name();
    if (name == "mtile1") {
        Game::delay_do([ref] { setColour(ref.get(), kRedTile); }, 2);
    } else if (name == "mtile2" || name == "mtile3") {
        Game::delay_do(
            [ref] {
                Node* bc1 = level("bc1");
                auto* img = bc1 ? bc1->get<Image>() : nullptr;
                if (!img) return;
                // Borrows the background's colour as it is when the delay ends: red {1, 0, 0, 0.2}
                // becomes {1, 0, 0, 0.4}, the same as kRedTile.
                Color c = img->color;
                c.a = 0.4f;
                setColour(ref.get(), c);
            },
            name == "mtile2" ? 4.0f : 5.0f);
    }
    Tool::spend(&pad);
    // Only the pad goes; its parent, the tile, stays and keeps sliding.
    engine().scene().destroy(&pad);
}

// The floor under the ghost gives way.
void onWhite(PlayerMan& man, Node& white) {
    if (Rigidbody* rb = man.body_rig()) rb->gravityScale = 3;
    if (auto* img = white.get<Image>()) img->enabled = true;
    if (Node* g0 = level("g0"))
        if (auto* box = g0->get<BoxCollider>()) box->enabled = false;
    InputManager::lockScreen(1, true);
    plainDeath();
}

// Walking into the kicker: he starts counting, and the red curtain falls.
void onKicker(PlayerMan&, Node& kicker) {
    Tool::spend(&kicker);
    Game::game->downRed_4(1);
    Game::game->startTimeCount_l4(0);
}

// Keys are views of string literals, which last as long as the program; a key built from a
// temporary string would dangle.
const std::map<std::string_view, void (*)(PlayerMan&, Node&)> kPads{
    {"switch", onSwitch}, {"p6", onHeavy},    {"p5", [](PlayerMan&, Node&) { plainDeath(); }},
    {"p4", onScissors},   {"p2", onUpsideDown}, {"p3", onFloatDown},
    {"p1", onTilePad},    {"white", onWhite},   {"m1", onKicker},
};

}  // namespace

void lineManTrigger(PlayerMan& man, Node& other) {
    if (auto it = kPads.find(other.name()); it != kPads.end()) it->second(man, other);
}

}  // namespace tv
