/*
 * Looks up the met object's name in a table and runs the matching handler, here the one for a shot
 * chicken. The handler may drop the cup, destroys the bullet, then branches on the "ckt" record:
 * without it the other chickens get a talking pause, with it the chicken just fades and the last
 * one brings down the "v". Fades and delays finish later, so their callbacks hold NodeRefs or look
 * nodes up again.
 */
#include <map>
#include <string>
#include <string_view>

#include "controls/input_manager.h"
#include "creatures/bullet.h"
#include "creatures/bullet_hits.h"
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

constexpr float kCupReach = 1.6f;
constexpr float kCupDrop = 0.65f;
constexpr float kCupDropTime = 0.2f;
constexpr float kChickenFade = 0.3f;
constexpr float kTagsBack = 2;
constexpr float kVLandY = -1;
constexpr float kVFallTime = 0.3f;

void tagChildren(Node* par, const std::string& tag) {
    if (!par) return;
    for (const auto& c : par->children()) c->tag = tag;
}

// The last chicken is down: a remark, then the hanging "v" drops on the player.
void dropV() {
    // The returned time serves twice: as the delay before the fall and, when above zero, as the
    // sign that the remark was shown.
    const float t = Tool::showMysaid("mysaid0", "v_0");
    Game::delay_do(
        [t] {
            Node* v = Tool::getLevel_tr("level0_1/v");
            if (!v) return;
            engine().tweens().moveY(v, kVLandY, kVFallTime)->onComplete([t] {
                Sound::play("sword");
                if (!Game::game) return;
                // Only the first time, with the remark, is it a new death.
                if (t > 0)
                    Game::game->playerDie(0.5f, "die_ding", true);
                else
                    Game::game->playerDie(0.5f, "", false);
            });
        },
        t);
}

void laterChicken(Node& chicken, Node* chickets) {
    // With its box colliders off, the chicken cannot be hit through them again during the 0.3
    // second fade.
    for (auto* box : chicken.getAll<BoxCollider>()) box->enabled = false;
    engine().tweens().fade(&chicken, 0, kChickenFade)->onComplete([self = NodeRef(&chicken), par = NodeRef(chickets)] {
        Node* c = self.get();
        if (!c) return;
        // The faded chicken is still a child here, so a count of 1 means it is the last; the test
        // has to come before the destroy.
        if (Node* p = par.get(); p && p->childCount() == 1) dropV();
        engine().scene().destroy(c);
    });
}

// The first chicken ever shot: the others stop to talk, then walk on.
void firstChicken(Node& chicken, Node* chickets) {
    InputManager::lockScreen(1000, true);
    // Written before the fade starts, since shotChicken looks for this record to send later
    // chickens to laterChicken.
    Tool::recordWithLevel("ckt", 1, -2);
    if (Game::game) Tool::playerSaid(Game::game->player.get(), "level0_1/lau1", true);
    tagChildren(chickets, "lau");
    engine().tweens().fade(&chicken, 0, kChickenFade)->onComplete([self = NodeRef(&chicken), par = NodeRef(chickets)] {
        engine().scene().destroy(self.get());
        Game::delay_do(
            [par] {
                tagChildren(par.get(), "Untagged");
                // Also with no chicken left, so the player is never held for good.
                InputManager::lockScreen(0, true);
            },
            kTagsBack);
    });
}

void shotChicken(Bullet& bullet, Node& chicken) {
    Node* chickets = Tool::getLevel_tr("level0_1/chickets");
    Node* self = bullet.node();
    if (Node* cup = Tool::getLevel_tr("level0_1/cup")) {
        const Vec2 at = self->position().xy();
        const Vec2 cupAt = cup->position().xy();
        const float d = (cupAt - at).length();
        logger().log("dis=" + std::to_string(d));
        // Only a cup above the bullet and within 1.6 falls, and the move is relative: with the
        // bullet at (0, 0) and the cup at (1, 1), the distance is about 1.41 and the cup drops to
        // y 0.35.
        if (d <= kCupReach && cupAt.y > at.y) engine().tweens().moveY(cup, -kCupDrop, kCupDropTime)->setRelative();
    }
    engine().scene().destroy(self);
    if (Tool::hasRecord("ckt"))
        laterChicken(chicken, chickets);
    else
        firstChicken(chicken, chickets);
    Sound::play("chicket");
}

const std::map<std::string_view, void (*)(Bullet&, Node&), std::less<>> kChapter0Hits{
    {"chicket", shotChicken},
};

}  // namespace

void bulletHitsChapter0(Bullet& bullet, Node& other) {
    if (auto it = kChapter0Hits.find(other.name()); it != kChapter0Hits.end()) it->second(bullet, other);
}

}  // namespace tv
