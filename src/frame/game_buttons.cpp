/*
 * Controls what the player sees and presses during play: which on-screen buttons show, where they
 * sit among their siblings, what the action button is called, and how the figure halts or
 * animates. The nodes are reached through refs, so each method looks its node up afresh and does
 * nothing when it is gone. The action button's node name holds the current action, which setAct_bt
 * and setBt3 write and getBt3 exposes, while the visible label is set separately by setActBtName.
 */
#include "controls/buttons.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/scene/components.h"

namespace tv {

// Has no effect outside play, so buttons must be hidden before the state changes. The pressed
// flags are cleared first, so a button hidden under a finger does not stay held. With no = -1 the
// children keep their own active flags; with no = 2, contin shows buttons 0, 1 and 2, otherwise 2
// alone.
void Game::playerBtEnable(bool b, int no, bool contin) {
    if (state != States::playing) return;
    Left::isDown = Right::isDown = Up::isDown = Act::isDown = false;
    Node* bts = playerBts.get();
    if (!bts) return;
    bts->setActive(b);
    if (no == -1 || !b) return;
    for (int i = 0; i < 4; ++i)
        if (Node* c = bts->child(static_cast<std::size_t>(i))) c->setActive(contin ? i <= no : i == no);
}

// The buttons go behind the other interface objects (the top bar), but never
// behind the level or the figure: they share the buttons' parent here, and
// buttons under the ground or a platform could not be seen.
void Game::sendBtsBack() {
    Node* bts = playerBts.get();
    Node* parent = bts ? bts->parent() : nullptr;
    if (!parent) return;
    // The count skips the buttons themselves, so the result does not depend on where they stand
    // now. For level, bar, figure, buttons, place ends at 3, just after the figure; with neither
    // level nor figure found it stays 0.
    std::size_t place = 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const Node* c = parent->child(i);
        if (c == bts) continue;
        ++seen;
        if (c == level_par.get() || c == player.get()) place = seen;
    }
    bts->setSiblingIndex(place);
}

// An empty name only hides the button; its node keeps the previous name.
void Game::setAct_bt(const std::string& name, const std::string& showName) {
    Node* bt = act_bt.get();
    if (!bt) return;
    if (name.empty()) {
        bt->setActive(false);
        return;
    }
    bt->setActive(true);
    bt->setName(name);
    if (isPc)
        setActBtName(showName.empty() ? "space" : showName);
    else
        setActBtName(showName.empty() ? name : showName);
}

// A label with a phrase "act_NAME" follows the language (the gun's counts
// have one per count); any other shows as given.
void Game::setActBtName(const std::string& name) {
    if (Node* bt = act_bt.get())
        if (Node* label = bt->child(1))
            if (auto* t = label->get<Text>()) {
                Localization& words = engine().localization();
                if (const std::string key = "act_" + name; words.has(key)) {
                    words.bind(*t, key);
                    return;
                }
                // The key of an earlier phrase is dropped, so the label no longer counts as that
                // phrase.
                t->key.clear();
                t->text = name;
            }
}

Node* Game::getBt3() const { return act_bt.get(); }

void Game::setBt3(const std::string& index) {
    if (Node* bt = act_bt.get()) bt->setName(index);
}

void Game::setBts_col(Color col) {
    Node* bts = playerBts.get();
    if (!bts) return;
    for (std::size_t i = 0; i < 4; ++i)
        if (Node* b = bts->child(i))
            if (Node* face = b->child(0))
                if (auto* img = face->get<Image>()) img->color = col;
}

// Moves the first three buttons instead of deactivating them, so the active flags set by
// playerBtEnable survive; the fourth stays put.
void Game::showDirBt(bool b) {
    Node* bts = playerBts.get();
    if (!bts) return;
    for (std::size_t i = 0; i < 3; ++i)
        if (Node* c = bts->child(i)) c->localPosition.y = b ? -235.0f : -500.0f;
}

void Game::playerStop() {
    if (Node* p = player.get())
        if (auto* body = p->get<Rigidbody>()) {
            // Gravity goes to zero along with the velocity, or the figure would start falling
            // again at the next physics step.
            body->gravityScale = 0;
            body->velocity = {};
        }
}

void Game::playerAni(const std::string& name) {
    Node* p = player.get();
    if (!p || !p->activeInHierarchy()) return;
    auto* ani = p->get<Animator>();
    if (!ani || ani->state == name) return;
    ani->setTrigger(name);
}

void Game::r_init() {
    if (Node* p = player.get())
        if (auto* ani = p->get<Animator>()) ani->setTrigger("r_init");
}

}  // namespace tv
