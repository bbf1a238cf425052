/*
 * Handles what the line man touches and runs two of his longer scenes. Triggers go to the
 * chapter's own handler, after the general death for the tag "die"; collisions go to manMeets, the
 * rule his head and body share. The scenes are a routine that draws the line in before the man
 * cries, and a tile's slide started as a routine on his node.
 */
#include "avatars/man_contact.h"
#include "avatars/player_man.h"
#include "creatures/moving_tile.h"
#include "controls/input_manager.h"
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

constexpr float kLineStep = 0.1f;
constexpr float kShrinkEvery = 0.2f;
const Vec2 kCryingHead{0.71f, 0.79f};

bool playing() { return Game::state == Game::States::playing; }

}  // namespace

// The pads are the chapter's: its table says what each one does.
void PlayerMan::onTriggerEnter(const Contact& c) {
    if (!playing() || !c.other) return;
    Node& other = *c.other;
    if (other.tag == "die") Game::game->playerDie(0.5f, "", false);
    if (const Chapter* chapter = chapterFor(Game::levelNo); chapter && chapter->lineManTrigger)
        chapter->lineManTrigger(*this, other);
}

void PlayerMan::onCollisionEnter(const Contact& c) {
    if (!playing() || !c.other) return;
    manMeets(*c.other);
}

Routine PlayerMan::recover_mid() {
    logger().log("recover_mid");
    const Vec2 inv{0, -kLineStep};
    // The next length is tested before each cut, rounded to one decimal so that the last cut is
    // not lost. From 0.3 the line goes through 0.2 and 0.1 to 0 and then stops, with a wait after
    // each cut.
    while (oneDecimal(lineLength() - kLineStep) >= 0) {
        mid_extend(inv);
        co_await wait(kShrinkEvery);
    }
    // Without a head or its picture just the change of face is skipped; the speech and the cry
    // still follow.
    if (Node* h = head.get())
        if (auto* img = h->get<Image>()) {
            img->sprite = "man_head";
            img->size = kCryingHead;
        }
    Tool::showSaid("lau0", false);
    if (Sound::own) Sound::own->soundAt("big_cry", 0.5f, 1, true);
    // The final lock and the "down" button wait for as long as the speech "lau0" is said to last.
    const float t = Game::game->getSaidTime(Tool::getLevel_tr("lau0"), -1);
    Game::delay_do(
        [] {
            InputManager::lockScreen(0, true);
            Game::game->setAct_bt("down", "down");
        },
        t);
    logger().log("ok");
}

void PlayerMan::tile_move(Node* tile1) {
    // The routine belongs to this node and gets the tile as a NodeRef rather than a bare pointer.
    if (tile1) engine().routines().start(node(), "tile_move", slideTile(NodeRef(tile1)));
}

}  // namespace tv
