/*
 * Handlers for the settings screen, paired with their names in the table that settingsClicks()
 * returns. The plain ones open or close the screen, switch sound and language, or pass the tap to
 * InputManager. The oil and the fish are small story steps: they write a record, run tweens, and
 * the fish ends by starting GameEvent::continOk_0().
 */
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
#include "screens/gui.h"
#include "screens/settings_toys.h"
#include "services/sound.h"

namespace tv {

namespace {

// A target height, not a distance: the tween that uses it does not call setRelative, unlike the
// floating word in soundOff.
constexpr float kClearDown = -1.8f;
constexpr float kClearFall = 0.5f;
constexpr float kShushTime = 1;
constexpr float kFishLock = 100;

// Null at any gap (no owner, no child, no Text), so a caller needs just one check.
Text* label(Node* owner) {
    Node* first = owner ? owner->child(0) : nullptr;
    return first ? first->get<Text>() : nullptr;
}

void setIcon(Node&) { Gui::own->showSet(); }

// The round button reads "0" until it is tapped once; only the "x" closes.
void setBack(Node& obj) {
    // A label that is missing or reads anything but "0" falls through to closing.
    Text* t = label(&obj);
    if (t && t->text == "0") {
        t->text = "x";
        return;
    }
    if (Node* par = obj.parent()) par->setActive(false);
    Gui::own->showStart();
}

// The two speakers stand in for each other: tapping sound0 hides it, shows set/sound1 and turns
// sound on, and soundOff does the reverse.
void soundOn(Node& obj) {
    obj.setActive(false);
    Tool::enableObj("set/sound1", true);
    Sound::setSound(1);
    Sound::play("bird_call");
}

// The muted speaker says its word and the word floats away.
void soundOff(Node& obj) {
    obj.setActive(false);
    Node* muted = Tool::getCavTr("set/sound0");
    if (muted) muted->setActive(true);
    if (Node* word = muted ? muted->child(0) : nullptr) {
        TweenEngine& tweens = engine().tweens();
        // A quick second mute can find the last tweens still running. They are killed, and place
        // and colour reset, because the move is relative: without the reset the word would start
        // faded and up to 1 higher on each tap.
        tweens.kill(word);
        word->localPosition = {1.07f, 0, word->localPosition.z};
        if (auto* g = word->get<Graphic>()) g->color = {0, 0, 0, 1};
        tweens.fade(word, 0, kShushTime);
        tweens.moveY(word, 1, kShushTime)->setRelative();
    }
    logger().log("shut up");
    Sound::setSound(-1);
}

void chinese(Node&) {
    engine().localization().setLanguage("Chinese");
    logger().log("set chinese");
}

void english(Node&) {
    engine().localization().setLanguage("English");
    logger().log("set english");
}

void clear(Node&) { Game::game->showDialog("dialog2", 0, 0, false); }

// A drop of oil frees the clear button stuck up its pole.
void oil(Node& obj) {
    if (Tool::hasRecord("oil")) return;
    // Written before the fall starts, so another tap during it stops at the check above.
    Tool::recordWithLevel("oil", 1, -1);
    enableToy(&obj, false);
    Node* clearBt = Tool::underParObj(&obj, "clear");
    if (!clearBt) return;
    // The button is enabled when it lands, not while it is still moving.
    engine().tweens().moveY(clearBt, kClearDown, kClearFall)->setEase(Ease::InSine).onComplete([ref = NodeRef(clearBt)] {
        Game::game->showGameInfo("g_info2", 0);
        enableToy(ref.get(), true);
        Sound::play("fall");
    });
}

// The fish's owner comes for it, and the story moves on.
void fish0(Node& obj) {
    Sound::play("pu");
    Node* man = Tool::underParObj(&obj, "man");
    Node* bc = Tool::underParObj(&obj, "bc");
    if (man) man->setActive(true);
    TweenEngine& tweens = engine().tweens();
    // Times add up from the tap: the man appears at 0 s, his words at 1 s, bc at 3.5 s, and the
    // story goes on at 7.5 s. The callbacks hold NodeRefs and check them, as the nodes may be gone
    // by then.
    auto seq = tweens.sequence();
    seq->appendInterval(1);
    seq->appendCallback([ref = NodeRef(man)] {
        if (Node* m = ref.get())
            if (Node* said = m->child(0)) said->setActive(true);
    });
    seq->appendInterval(2.5f);
    seq->appendCallback([ref = NodeRef(bc)] {
        if (Node* b = ref.get()) b->setActive(true);
    });
    seq->appendInterval(4);
    seq->appendCallback([] {
        if (GameEvent::instance) GameEvent::instance->continOk_0();
    });
    Tool::recordWithLevel("fish", 1, -1);
    // Far longer than the 7.5 s above, so a second tap cannot start the sequence again while it
    // runs.
    InputManager::lockScreen(kFishLock, true);
}

void setBird(Node& obj) { InputManager::tapBird(&obj); }

void level(Node& obj) { InputManager::tapDifficulty(&obj); }

constexpr ClickEntry kSettingsClicks[]{
    {"set_icon", setIcon}, {"setBack", setBack}, {"sound0", soundOn},  {"sound1", soundOff},
    {"china", chinese},    {"english", english}, {"clear", clear},     {"oil", oil},
    {"fish0", fish0},      {"set_bird", setBird}, {"level", level},
};

}  // namespace

std::span<const ClickEntry> settingsClicks() { return kSettingsClicks; }

}  // namespace tv
