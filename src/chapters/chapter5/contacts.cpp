#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "avatars/man_4.h"
#include "avatars/twin_men.h"
#include "chapters/chapter5/parts.h"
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

constexpr float kSwitchStep = 2;
constexpr float kSwitchMove = 0.1f;
constexpr float kSwitchRest = 1;
constexpr float kSwitchReach = 0.5f;
constexpr float kSlingDip = 1.5f;
constexpr float kSlingLeg = 0.3f;
// "Two rounds" of a yoyo: down and back, twice.
constexpr int kTwoRounds = 4;
constexpr float kPushWait = 4;
constexpr Vec2 kPush{-200, 0};
// The pig waits until the cover and its laugh have let go, and a moment more.
constexpr float kCoverLock = 10;
constexpr float kCoverTime = 8;
constexpr float kFairWarning = 0.5f;
constexpr float kSnotEvery = 2;

GameEvent* events() { return GameEvent::instance; }

void plainDeath() { Game::game->playerDie(0.5f, "", false); }

void spendAndDestroy(Node& trigger) { Tool::reName_removed(&trigger, false); }

// ---- triggers

// The ball rolls two steps towards the goal; if it stops at the other brother's
// feet the two of them have made it.
void onSwitch1(Man_4& man, Node& sw) {
    Node* goal = Tool::getLevel_tr("tiles/2/jov");
    Node* other = otherMan(*man.node());
    if (!goal) return;
    const float dir = sw.position().x > goal->position().x ? -1.0f : 1.0f;
    Tool::flashName(&sw, kSwitchRest);
    if (Sound::own) Sound::own->soundAt("breakEnd", 0.3f, 0, true);
    engine()
        .tweens()
        .moveX(&sw, sw.position().x + dir * kSwitchStep, kSwitchMove)
        ->onComplete([manRef = NodeRef(man.node()), otherRef = NodeRef(other), swRef = NodeRef(&sw),
                      goalRef = NodeRef(goal)] {
            Node* o = otherRef.get();
            Node* s = swRef.get();
            Node* m = manRef.get();
            Node* g = goalRef.get();
            if (!o || !s || !m || !g || !o->activeInHierarchy()) return;
            if ((o->position().xy() - s->position().xy()).length() >= kSwitchReach) return;
            if (Man_4* man4 = manOf(m)) photoEnding_5(*man4, *o, *g);
        });
}

void onSwitch(Man_4& man, Node& trigger) {
    if (Node* tiles = Tool::getLevel_tr("tiles")) tiles->setActive(true);
    if (events()) {
        events()->moveTile_5();
        if (man.node()->name() == "man1") events()->toTile_5(1);
    }
    Sound::play("show");
    Tool::recordWithLevel("choose_4", 1, -2);
    Tool::recordWithLevel("switch_5", 1, -2);
    Tool::record("start_type", 0);
    spendAndDestroy(trigger);
}

// A breeze that only the younger brother notices, once he has said so.
void onP3(Man_4& man, Node& trigger) {
    if (man.type == 1) {
        const bool spoke = Tool::showSaid("level5_1/lau1", false);
        auto push = [ref = NodeRef(man.node())] {
            Node* m = ref.get();
            if (auto* body = m ? m->get<Rigidbody>() : nullptr) body->addForce(kPush);
            logger().log("add force");
        };
        if (spoke)
            Game::delay_do(push, kPushWait);
        else
            push();
    }
    spendAndDestroy(trigger);
}

void onP2(Man_4&, Node&) {
    Sound::play("hit");
    if (Tool::hasRecord("sling_hit")) {
        plainDeath();
    } else {
        Tool::recordWithLevel("sling_hit", 1, -2);
        Game::game->playerDie(0.5f, "die_sling", true);
    }
    if (Node* sling = Tool::getLevel_tr("level5_1/sling")) engine().tweens().kill(sling);
}

// The plank drops into view and bounces once; from then on it is a lift.
void onP1(Man_4& man, Node& trigger) {
    if (Node* sling = Tool::getLevel_tr("level5_1/sling")) {
        sling->setActive(true);
        engine()
            .tweens()
            .moveY(sling, -kSlingDip, kSlingLeg)
            ->setRelative()
            .setLoops(kTwoRounds, LoopType::Yoyo)
            .onComplete([manRef = NodeRef(man.node()), slingRef = NodeRef(sling)] {
                Node* m = manRef.get();
                if (m && events()) engine().routines().start(m, "upMove_5", events()->upMove_5());
                if (Node* s = slingRef.get())
                    if (Node* p2 = s->findChild("p2")) p2->setActive(false);
            });
    }
    spendAndDestroy(trigger);
}

void onBianTrigger(Man_4&, Node& trigger) {
    if (events()) events()->bian_5();
    spendAndDestroy(trigger);
}

// Behind the start an audience gathers, and when it has had its laugh the pig
// across the pit starts lobbing snot at whoever stands still.
void onP4(Man_4&, Node& trigger) {
    Game& game = *Game::game;
    game.showMy();
    const float laugh = Tool::hasRecord("lau4_5") ? 0 : game.getSaidTime(Tool::getLevel_tr("lau4"), -1);
    game.shoot_l5(std::max(kCoverLock, kCoverTime + laugh) + kFairWarning);
    game.startSnot_l5(kSnotEvery);
    spendAndDestroy(trigger);
}

void onEnd5(Man_4&, Node&) {
    Game::state = Game::States::end;
    if (events()) events()->end_5(2);
    Tool::record("start_type", 6);
}

const std::map<std::string, Row, std::less<>> kTriggers{
    {"switch1", onSwitch1}, {"switch", onSwitch}, {"p3", onP3},  {"p2", onP2},
    {"p1", onP1},           {"bian", onBianTrigger}, {"end_5", onEnd5}, {"p4", onP4},
};

// ---- bodies

void onX(Man_4& man, Node&) { man.die(true, "die_x"); }

const std::map<std::string, Row, std::less<>> kCollisions{
    {"x", onX},
};

void run(const std::map<std::string, Row, std::less<>>& rows, Man_4& man, Node& other) {
    if (auto it = rows.find(other.name()); it != rows.end()) it->second(man, other);
}

}  // namespace

void chapter5ManTrigger(Man_4& man, Node& other) { run(kTriggers, man, other); }

void chapter5ManCollision(Man_4& man, Node& other) { run(kCollisions, man, other); }

}  // namespace tv
