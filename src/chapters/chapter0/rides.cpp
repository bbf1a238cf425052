#include <string>

#include "avatars/player.h"
#include "chapters/chapter0/rides.h"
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

constexpr float kAboveLotus = 0.5f;
constexpr float kShipJolt = -2;
constexpr float kShipEndX = 18;
constexpr float kShipRide = 10;
constexpr float kShipSink = 0.003f;
constexpr float kFruitDrop = -2.2f;
constexpr float kWordsPerBubble = 2;

}  // namespace

// The lotus carries the figure; from now on the jump button flies it.
void rideLotus(Player& player, Node& lotus) {
    Node* p = player.node();
    if (Rigidbody* body = player.rig()) body->velocity = {};
    const Vec3 at = lotus.position();
    p->setPosition({at.x, at.y + kAboveLotus, p->position().z});
    p->localScale = {1, 1, 1};
    lotus.setParent(p, true);
    // Carried under the rider, its solid box would keep shoving the rider upwards.
    if (auto* box = lotus.get<BoxCollider>()) box->enabled = false;
    if (Node* western = Tool::getLevel_tr("western")) western->setActive(true);
    Game::game->playerBtEnable(true, 2, false);
    player.lotus = true;
    // The figure and its one button stay drawn over the level: moved behind it they
    // would vanish behind the hills and the ground, and a rider who lands there
    // could neither be seen nor find the button to fly on.
    if (Node* sea = Tool::getLevel_tr("level0_2", true)) sea->setActive(false);
    Tool::spend(&lotus);
}

// The boat jolts back, then sails the figure across, sinking as it goes.
void boardShip(Player& player, Node& trigger) {
    Node* ship = Tool::getLevel_tr("level0_2/ship");
    Tool::spend(&trigger);
    if (!ship) return;
    engine().tweens().moveX(ship, kShipJolt, 0.1f)->setRelative();
    Game::delay_do(
        [shipRef = NodeRef(ship)] {
            if (Game::state == Game::States::end) {
                Sound::play("laugh", 1);
                return;
            }
            Node* s = shipRef.get();
            Node* p = Game::game->player.get();
            if (!s || !p || !Player::own) return;
            p->setParent(s, true);
            Player::own->ship_0 = shipRef;
            // The script's distances are world units from the boat's room, not canvas pixels.
            const float endX = (s->parent() ? s->parent()->position().x : 0) + kShipEndX;
            auto& ride = *engine().tweens().moveX(s, endX, kShipRide);
            ride.onUpdate([shipRef] {
                if (Node* sinking = shipRef.get()) {
                    Vec3 at = sinking->position();
                    at.y -= kShipSink;
                    sinking->setPosition(at);
                }
            });
            ride.onComplete([] {
                if (Player::own) Player::own->ship_0.reset();
                Game::game->resetPlayer_sta();
            });
        },
        1);
}

// The invisible stone man wakes: the fruit falls, he speaks, then offers the way back or on.
void meetStoneMan(Node& sman) {
    Tool::recordWithLevel("sman_0", 1, -2);
    InputManager::lockScreen(1000, true);
    Node* lau = sman.findChild("lau");
    const float speech = kWordsPerBubble * static_cast<float>(lau ? lau->childCount() : 0);
    TweenEngine& tweens = engine().tweens();
    auto seq = tweens.sequence();
    if (Node* fruit = Tool::getLevel_tr("level0_2/tree/a")) {
        auto fall = tweens.moveY(fruit, kFruitDrop, 0.3f);
        fall->setRelative().setEase(Ease::InSine).onComplete([ref = NodeRef(fruit)] {
            Sound::play("fall_down");
            Tool::fadeDie(ref.get(), 1);
        });
        seq->append(fall);
    }
    seq->appendInterval(2);
    seq->appendCallback([smanRef = NodeRef(&sman), lauRef = NodeRef(lau)] {
        Node* s = smanRef.get();
        if (!s) return;
        if (auto* img = s->get<Image>()) img->enabled = true;
        Game::game->showSaid(lauRef.get(), true);
    });
    seq->appendInterval(speech);
    seq->appendCallback([smanRef = NodeRef(&sman)] {
        Node* s = smanRef.get();
        if (!s) return;
        if (auto* img = s->get<Image>()) img->enabled = false;
        Node* choose = s->findChild("choose");
        if (!choose) return;
        choose->setActive(true);
        Tool::toFocus(choose->child(0));
        for (std::size_t i = 0; i < 2 && i < choose->childCount(); ++i) Tool::addBt_act(choose->child(i));
        logger().log("set but");
        InputManager::lockScreen(0, false);
    });
    if (auto* box = sman.get<BoxCollider>()) box->enabled = false;
    Tool::spend(&sman);
}

}  // namespace tv
