/*
 * Holds three coroutines that react to where the player is in chapter 3. man_3 and sword_3 look at
 * intervals whether the player stands still inside a stretch of ground, act once and end;
 * quirrel_3 has the squirrel dash or hop at the player, turn after turn, until it is gone.
 * Stretches and limits are worked out once before the loops. Nodes used after a wait are held as
 * NodeRef and checked again, because they may disappear while the coroutine sleeps.
 */
#include "controls/buttons.h"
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

constexpr float kFloorFrom = 0.3f;
constexpr float kFloorEvery = 0.5f;
constexpr float kSwordsReach = 5;
constexpr float kSwordsEvery = 1;
constexpr float kSwordsDrop = 0.1f;

constexpr float kStopPast = 0.2f;
constexpr float kPitBefore = 0.5f;
constexpr float kSpeechPause = 3;
constexpr float kRun = 1;
constexpr float kRest = 4;
constexpr float kFall = 10;
constexpr float kFallTime = 0.7f;
constexpr float kSwordAfter = 0.3f;
constexpr float kSwordFallTime = 0.5f;
constexpr float kHop = 0.2f;
constexpr float kHopTime = 0.1f;

// Standing still: no walk or jump button held (the act button does not count).
bool standsStill() { return !Left::isDown && !Right::isDown && !Up::isDown; }

bool playerIn(float from_x, float to_x) {
    Node* p = playerNode();
    if (!p) return false;
    const float x = p->position().x;
    return x >= from_x && x <= to_x;
}

// Over the pit the squirrel drops in; the sword over the pit follows it down.
void fallIn(Node& squirrel) {
    TweenEngine& tweens = engine().tweens();
    // Stops the dash and its update callback, which would otherwise call this again on each update
    // while the squirrel is still past the pit's edge.
    tweens.kill(&squirrel);
    Sound::play("squirrel1");
    tweens.moveY(&squirrel, -kFall, kFallTime)->setRelative().setEase(Ease::InSine).onComplete([ref = NodeRef(&squirrel)] {
        engine().scene().destroy(ref.get());
        Sound::play("de", 1);
        Game::delay_do([] {
            if (Node* sword = Tool::getLevel_tr("sword"))
                engine().tweens().moveY(sword, -kFall, kSwordFallTime)->setRelative();
            Sound::play("sword");
        }, kSwordAfter);
    });
}

void dashAt(Node& squirrel, float to_x, float pit_x) {
    auto& dash = *engine().tweens().moveX(&squirrel, to_x, kRun);
    // The pit is tested during the dash and not at its end, so the squirrel falls from the spot
    // where it crosses pit_x.
    dash.onUpdate([ref = NodeRef(&squirrel), pit_x] {
        Node* s = ref.get();
        if (s && s->position().x < pit_x) fallIn(*s);
    });
}

// Two yoyo loops make one hop, up and back down, so the squirrel ends at the height it started
// from.
void hop(Node& squirrel) { engine().tweens().moveY(&squirrel, kHop, kHopTime)->setRelative().setLoops(2, LoopType::Yoyo); }

}  // namespace

Routine GameEvent::man_3() {
    const NodeRef g0(Tool::getLevel_tr("g0"));
    Node* bian = Tool::getLevel_tr("bian");
    Node* g1 = Tool::getLevel_tr("level3_1/g1");
    if (!g0 || !bian || !g1) co_return;
    // The stretch begins 0.3 to the right of "bian", so stopping right at it does not count, and
    // it ends at "level3_1/g1".
    const float from_x = bian->position().x + kFloorFrom;
    const float to_x = g1->position().x;
    while (playing()) {
        if (playerIn(from_x, to_x) && standsStill()) {
            if (Node* g = g0.get())
                if (auto* box = g->get<BoxCollider>()) box->enabled = false;
            co_return;
        }
        co_await wait(kFloorEvery);
    }
}

Routine GameEvent::sword_3() {
    const NodeRef swords(Tool::getLevel_tr("swords"));
    const NodeRef g0(Tool::getLevel_tr("g0"));
    Node* p1 = Tool::getLevel_tr("p1");
    if (!swords || !g0 || !p1) co_return;
    const float from_x = p1->position().x;
    const float to_x = from_x + kSwordsReach;
    while (playing()) {
        if (playerIn(from_x, to_x) && standsStill()) {
            // Either node may have gone during the waits since the first check.
            if (swords && g0) engine().tweens().moveY(swords.get(), g0->position().y, kSwordsDrop);
            Sound::play("sword");
            co_return;
        }
        co_await wait(kSwordsEvery);
    }
}

Routine GameEvent::quirrel_3() {
    const NodeRef squirrel(Tool::getLevel_tr("squirrel"));
    Node* sw = Tool::getLevel_tr("switch");
    Node* g0 = Tool::getLevel_tr("g0");
    if (!squirrel || !sw || !g0) co_return;
    const float stop_x = sw->position().x + kStopPast;
    const float pit_x = g0->position().x - kPitBefore;
    Node* lau0 = Tool::getLevel_tr("lau0");
    const bool shown = lau0 && Game::game->showSaid(lau0, false);
    // The pause is only for reading the speech; when none was shown the squirrel starts at once.
    if (shown) co_await wait(kSpeechPause);
    while (playing() && squirrel) {
        Node* s = squirrel.get();
        Node* p = playerNode();
        if (!p) co_return;
        const float px = p->position().x;
        const int dir = px > s->position().x ? 1 : -1;
        s->localScale = {static_cast<float>(dir), 1, s->localScale.z};
        Sound::play("squirrel");
        // The dash aims one unit past the player: with the squirrel at 8 and the player at 5, dir
        // is -1 and the target 4. If the target is not left of stop_x, the squirrel hops on the
        // spot instead.
        if (stop_x > px + static_cast<float>(dir))
            dashAt(*s, px + static_cast<float>(dir), pit_x);
        else
            hop(*s);
        // A turn lasts 5 seconds and a dash 1, so a dash, and a fall of 0.7 out of it, is over
        // before the next turn. After a fall the reference is empty and the loop ends.
        co_await wait(kRun + kRest);
    }
}

}  // namespace tv
