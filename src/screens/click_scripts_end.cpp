/*
 * Click scripts for the end-of-level panel, the slap game, the links out of the game and the next
 * button. They use Gui::own and Game::game unchecked at the click, because runClickScript()
 * returns early when either is null; the sound, event and leaderboard services are checked here.
 * Many lock the screen for a second so that a second tap does not land during the change, and
 * delayed steps hold nodes by reference, since a node may be gone when they run.
 */
#include <string>

#include "controls/click_table.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/system/url_opener.h"
#include "screens/gui.h"
#include "services/game_center.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr int kNextSound = 24;
constexpr int kTauntOverSound = 5;
constexpr float kTauntTime = 2;
constexpr int kTauntChapter = 4;
constexpr float kTipAway = 1200;

void lockOneSecond() { InputManager::lockScreen(1, true); }

void hideWin() {
    if (Node* win = Game::game->win_obj.get()) win->setActive(false);
}

void reStart(Node&) {
    if (Sound::own) Sound::own->stopSound_bc();
    Game::game->cleanLau();
    Gui::own->hideEndInfo(true);
}

void rate(Node&) {
    Gui::own->toReview();
    lockOneSecond();
}

void rate1(Node& obj) {
    Gui::own->hideEndInfo(false);
    Game::delay_do(
        [ref = NodeRef(&obj)] {
            if (Node* n = ref.get()) n->setActive(false);
            Game::game->showWin();
        },
        1);
    // The lock lasts as long as the delay above, until the win panel is shown.
    lockOneSecond();
}

void hitBt1(Node&) {
    if (GameEvent* events = GameEvent::instance) {
        // One slap game at a time.
        engine().routines().stop(events->node(), "loadHit");
        engine().routines().start(events->node(), "loadHit", events->loadHit());
    }
    Gui::own->hideEndInfo(false);
    lockOneSecond();
}

void hitBack(Node& obj) {
    // The routine is stopped before the node it was started for is left behind and its screen
    // destroyed.
    if (GameEvent::instance) engine().routines().stop(GameEvent::instance->node(), "loadHit");
    Gui::own->showEndInfo();
    if (Node* hit = obj.parent()) engine().scene().destroy(hit);
}

void comment(Node& obj) {
    Gui::own->toReview();
    // Comes last because it destroys the parent of obj, and obj with it.
    hitBack(obj);
}

void gameCenter(Node&) {
    if (GameCenter::own) GameCenter::own->ShowLeaderboard();
    lockOneSecond();
}

void url(Node&) {
    Node* holder = Game::game->pic_url.get();
    Text* text = holder ? holder->get<Text>() : nullptr;
    if (!text) {
        logger().error("err:no pic_url text");
        return;
    }
    openUrl(text->text, engine().headless());
}

// "0", "1" and "2": the buttons are named by the game page they open.
void gamePage(Node& obj) {
    // Only the first character counts: "2" gives '2' - '0' = 2. The table sends just "0", "1" and
    // "2" here, so the name is not empty and the page is 0 to 2.
    Gui::own->toGamePage(obj.name()[0] - '0');
    lockOneSecond();
}

// In chapter 4, until its disguise "m2" shows, the next button sees through you.
void next(Node& obj) {
    if (Sound::own) Sound::own->soundAt(kNextSound, 0.5f, 0, true);
    Node* m2 = Game::levelNo == kTauntChapter ? Tool::getLevel_tr("m2") : nullptr;
    // A missing "m2" counts as not showing, so it leads to the taunt as well.
    const bool taunt = Game::levelNo == kTauntChapter && !(m2 && m2->activeSelf());
    if (!taunt) return hideWin();
    // The lock matches the wait below, so the button cannot be tapped while it shows the taunt.
    InputManager::lockScreen(kTauntTime, true);
    Node* labelNode = obj.child(0);
    Text* label = labelNode ? labelNode->get<Text>() : nullptr;
    if (label) engine().localization().bind(*label, "next_taunt");
    Game::delay_do(
        [ref = NodeRef(labelNode)] {
            hideWin();
            // Puts the usual label back once the panel is hidden, ready for when it is shown
            // again.
            if (Node* n = ref.get())
                if (auto* t = n->get<Text>()) engine().localization().bind(*t, "win_next");
            if (Sound::own) Sound::own->soundAt(kTauntOverSound, 0.5f, 0, true);
        },
        kTauntTime);
}

void tipBc(Node& obj) {
    // Slides the tip to local y 1200 within a second and destroys it only on arrival.
    engine().tweens().localMoveY(&obj, kTipAway, 1)->onComplete([ref = NodeRef(&obj)] {
        if (Node* n = ref.get()) engine().scene().destroy(n);
    });
    lockOneSecond();
}

// Names must be unique across the merged click tables: the merge keeps the first entry and logs an
// error for a later one.
constexpr ClickEntry kEndClicks[]{
    {"reStart", reStart},
    {"rate", rate},
    {"hit_bt0", rate},
    {"hit_bt2", rate},
    {"rate1", rate1},
    {"hit_bt1", hitBt1},
    {"hit_back", hitBack},
    {"comment", comment},
    {"share", [](Node&) { lockOneSecond(); }},
    {"gameCenter", gameCenter},
    {"lb_back", [](Node&) { Gui::own->hideLeaderboard(); }},
    {"url", url},
    {"0", gamePage},
    {"1", gamePage},
    {"2", gamePage},
    {"next", next},
    {"tipBc", tipBc},
};

}  // namespace

std::span<const ClickEntry> endClicks() { return kEndClicks; }

}  // namespace tv
