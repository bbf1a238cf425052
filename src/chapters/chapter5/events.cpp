// GameEvent: chapter 5's timed events and the tiles that follow each brother.
#include <cmath>
#include <string>

#include "avatars/man_4.h"
#include "avatars/twin_men.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/tween/ease.h"
#include "screens/gui.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kTileRise = 3;
constexpr float kTileLeg = 3;
constexpr float kSlingSpeed = 0.5f;
constexpr float kSlingReach = 1;
constexpr float kStandLow = 0.4f;
constexpr float kStandHigh = 0.5f;

void after(float seconds, std::function<void()> fn) { Game::delay_do(std::move(fn), seconds); }

// The background line is a backdrop: behind the level's own card, not over it.
void lineBehindLevel() {
    Node* line = Tool::getCavTr("bc_line");
    Node* playing = Tool::getCavTr("playing");
    // Sibling indices mean something only under one parent, so the line stays put unless both
    // nodes share it.
    if (line && playing && line->parent() == playing->parent()) line->setSiblingIndex(playing->siblingIndex());
}

void show(const char* path, bool on) {
    if (Node* n = Tool::getLevel_tr(path)) n->setActive(on);
}

}  // namespace

void GameEvent::moveTile_5() {
    // A loop count of -1 repeats without end: 3 units up in 3 seconds, then 3 back, so a round
    // takes 6.
    for (const char* path : {"tiles/0/move", "tiles/1/move"})
        if (Node* move = Tool::getLevel_tr(path))
            engine().tweens().moveY(move, kTileRise, kTileLeg)->setRelative().setLoops(-1, LoopType::Yoyo);
}

// The plank sinks while the controlled brother stands on it and rises again
// (up to its stop) once he steps off.
Routine GameEvent::upMove_5() {
    NodeRef sling(Tool::getLevel_tr("level5_1/sling"));
    // The brother is picked once, when the routine starts, and that node is watched until the loop
    // ends.
    NodeRef man(getActPlayer());
    while (Game::state == Game::States::playing) {
        Node* s = sling.get();
        Node* m = man.get();
        if (!s || !m) co_return;
        if (auto* body = s->get<Rigidbody>()) {
            const Vec3 d = m->position() - s->position();
            // Standing is judged by distance alone. At 0.3 aside and 0.45 above, the plank sinks
            // at 0.5; at 0.7 above, as in a jump, it rises.
            const bool standing = std::fabs(d.x) < kSlingReach && d.y > kStandLow && d.y < kStandHigh;
            body->velocity = {body->velocity.x, standing ? -kSlingSpeed : kSlingSpeed};
        }
        // Hands control back until the next physics step; without it the loop would spin and the
        // frame would never finish.
        co_await nextPhysicsStep();
    }
}

void GameEvent::bian_5() {
    InputManager::lockScreen(1000, true);
    Sound::play("eat");
    after(0.5f, [] {
        const bool spoke = Game::game->showSaid(Tool::getLevel_tr("level5_1/lau2"), true);
        // With nothing said the wait is 0, but the chain still goes on, so the change button
        // arrives either way.
        after(spoke ? 3.0f : 0.0f, [] {
            Sound::play("ok1");
            Game::game->showGameInfo("g_info8", 0);
            after(Game::gameInfo_time, [] {
                InputManager::lockScreen(0, true);
                Game::game->setAct_bt("change", "");
                Node* bt = Game::game->act_bt.get();
                if (!bt) return;
                // Starts from nothing so the elastic tween can pop the button up to full size.
                bt->localScale = {0, 0, 1};
                Sound::play("pop");
                engine().tweens().scale(bt, {1, 1, 1}, 1)->setEase(Ease::OutElastic).onComplete([] {
                    show("level5_1/sling", false);
                    show("level5_1/end_5", false);
                    show("switch", true);
                    // slingRoute reads this record to resume past this point. It is written only
                    // after the button has grown, so leaving earlier plays the scene again.
                    Tool::recordWithLevel("bian_5", 1, -2);
                    after(0.5f, [] {
                        // The event object is looked up again because it may be gone by the time
                        // the delay ends.
                        if (instance) instance->toTile_5(1);
                    });
                });
            });
        });
    });
}

void GameEvent::end_5(int type) {
    // Behind the level itself: the ending's panel, a level object, covers them.
    if (Node* bts = Game::game->playerBts.get()) bts->setAsFirstSibling();
    InputManager::lockScreen(1000, true);
    Node* over = Tool::getLevel_tr("over");
    if (!over) return;
    over->setAsLastSibling();
    // The type picks the wording: onEnd5 passes 2 for "text2" and rabbitEnding passes 3 for
    // "text3". An unknown type still opens the panel.
    Node* text = over->findChild("text" + std::to_string(type));
    over->setActive(true);
    if (text) text->setActive(true);
    Tool::toCam_x(over);
    Tool::showBc_line("+", 1);
    lineBehindLevel();
    // Each stage starts when the one before has finished: panel, text, button, and last the input
    // lock, so the button is fully visible before taps count.
    engine().tweens().fade(over, 1, 1)->onComplete([overRef = NodeRef(over), textRef = NodeRef(text)] {
        Sound::play("cheer");
        Game::game->showText(textRef.get(), true, [overRef] {
            Node* o = overRef.get();
            Node* bt = o ? o->findChild("over") : nullptr;
            if (!bt) return;
            bt->setActive(true);
            if (auto* button = bt->get<Button>())
                button->onClick.add([] {
                    if (Gui::own) Gui::own->showStart();
                });
            engine().tweens().fade(bt, 1, 1)->onComplete([] { InputManager::lockScreen(0, false); });
        });
    });
}

// The index must be 0 or 1, since 1 - index names the other set. With 1, "tiles/1" goes to full
// alpha, "tiles/0" to half, "x" fades to 0.3, and changeMan_5 then gets the same index.
void GameEvent::toTile_5(int index) {
    changeTile(index, true);
    changeTile(1 - index, false);
    if (Node* x = Tool::getLevel_tr("x")) engine().tweens().fade(x, index == 1 ? 0.3f : 1.0f, 0.5f);
    changeMan_5(index);
}

void GameEvent::changeTile(int index, bool b) {
    Node* set = Tool::getLevel_tr("tiles/" + std::to_string(index));
    if (!set) return;
    // Reaches direct children only, and skips those without an Image.
    for (const auto& child : set->children())
        if (child->get<Image>()) engine().tweens().fade(child.get(), b ? 1.0f : 0.5f, 0.3f);
}

}  // namespace tv
