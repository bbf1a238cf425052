/*
 * Scripts what the squirrel sets off as it touches named nodes. Triggers go through kTriggers to a
 * handler, which ends by passing the touched node to Tool::reName_removed or Tool::spend. The
 * lever "switch0" answers a solid collision instead, and there the squirrel fades out and the boat
 * is called.
 */
#include "creatures/squirrel_ch2.h"

#include <map>
#include <string>

#include "creatures/boat_call_ch2.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using Entry = void (*)(Squirrel&, Node& touched);

constexpr float kFade = 1;
constexpr float kHop = 5;
constexpr float kWaveRise = 0.2f;
constexpr float kWaveTime = 0.2f;
constexpr float kSwordLift = 10;
constexpr float kSwordLiftTime = 0.1f;
constexpr float kPushWait = 4;
constexpr float kPushSpeed = -8;

void onLever(Squirrel& self, Node& lever) {
    Tool::fadeDie(self.node(), kFade);
    Sound::play("squirrel1", 1);
    callBoat(lever);
}

void onP4(Squirrel& self, Node& touched) {
    Sound::play("squirrel");
    // Added to the present speed, so a squirrel falling at -2 leaves at 3, while one at rest
    // leaves at 5.
    if (auto* body = self.node()->get<Rigidbody>()) body->velocity.y += kHop;
    Tool::reName_removed(&touched, false);
}

void onP3(Squirrel&, Node& touched) {
    Sound::play("squirrel1");
    if (Node* wave = Tool::getLevel_tr("level2_1/wave")) engine().tweens().moveY(wave, kWaveRise, kWaveTime)->setRelative();
    if (Node* sword = Tool::getLevel_tr("level2_1/g9/sword2")) {
        sword->setActive(false);
        engine().tweens().moveY(sword, kSwordLift, kSwordLiftTime)->setRelative();
    }
    // Mirroring x and y together equals a half turn of the lever; z keeps its scale.
    if (Node* lever = Tool::getLevel_tr("level2_1/g9/switch2")) lever->localScale = {-1, -1, lever->localScale.z};
    Tool::sound_de("putong", 1);
    Tool::reName_removed(&touched, false);
}

void onLau2(Squirrel&, Node& touched) {
    if (Game::game) Game::game->showSaid(Tool::getLevel_tr("level2_1/lau2"), false);
    Tool::spend(&touched);
}

// It promised to push back, and it does.
void onLau3(Squirrel&, Node& touched) {
    // The push is scheduled if showSaid returns true. The player is looked up when the 4 seconds
    // are over, not now, and its vertical speed is replaced by 0 along with the horizontal -8.
    if (Game::game && Game::game->showSaid(Tool::getLevel_tr("level2_1/lau3"), false))
        Game::delay_do(
            [] {
                if (Node* p = Game::game->player.get())
                    if (auto* body = p->get<Rigidbody>()) body->velocity = {kPushSpeed, 0};
            },
            kPushWait);
    Tool::spend(&touched);
}

const std::map<std::string, Entry, std::less<>> kTriggers{
    {"p4", onP4}, {"p3", onP3}, {"lau2", onLau2}, {"lau3", onLau3},
};

}  // namespace

void Squirrel::onTriggerEnter(const Contact& c) {
    if (!c.other) return;
    if (auto it = kTriggers.find(c.other->name()); it != kTriggers.end()) it->second(*this, *c.other);
}

void Squirrel::onCollisionEnter(const Contact& c) {
    if (c.other && c.other->name() == "switch0") onLever(*this, *c.other);
}

}  // namespace tv
