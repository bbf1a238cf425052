#include <map>
#include <string_view>

#include "creatures/bullet.h"
#include "creatures/bullet_hits.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kFade = 0.3f;
constexpr float kBarTurn = 1;
constexpr float kManFall = 0.2f;
constexpr float kManTalk = 3;

void destroy(Node* n) { engine().scene().destroy(n); }

// The bullet came back at its owner: a remark the first time, then the death.
void hitPlayer(Bullet& bullet, Node&) {
    const float t = Tool::showMysaid("mysaid1", "shoot_1");
    if (t > 0)
        Game::delay_do([] { Game::game->playerDie(0, "", true); }, t);
    else
        Game::game->playerDie(0.5f, "", false);
    destroy(bullet.node());
}

void hitWall(Bullet& bullet, Node&) { destroy(bullet.node()); }

void hitBee(Bullet& bullet, Node& bee) {
    Tool::fadeDie(&bee, kFade);
    destroy(bullet.node());
}

// A target turns the spiked bar into a bridge: the low one with its switch on top,
// the high one with the switch underneath.
void turnBar(Bullet& bullet, float angle) {
    if (Node* bar = Tool::getLevel_tr("level1_1/rote_bar"))
        engine().tweens().rotate(bar, {0, 0, angle}, kBarTurn)->onComplete([] {
            if (Node* p13 = Tool::getLevel_tr("level1_1/rote_bar/p13")) p13->setActive(false);
        });
    if (Node* targets = Tool::getLevel_tr("level1_1/p5_6")) targets->setActive(false);
    Tool::recordWithLevel("roteBar", 1, -2);
    destroy(bullet.node());
}

void hitP5(Bullet& bullet, Node&) { turnBar(bullet, 0); }
void hitP6(Bullet& bullet, Node&) { turnBar(bullet, -180); }

void disableBoxes(Node* n) {
    if (!n) return;
    for (auto* box : n->getAll<BoxCollider>()) box->enabled = false;
}

// The guard of the laser: shot from behind he fades; shot from the front he falls
// and has his last word first.
void hitMan(Bullet& bullet, Node& man) {
    destroy(bullet.node());
    disableBoxes(&man);
    disableBoxes(Tool::getLevel_tr("warn"));
    Node* p = Game::game->player.get();
    if (p && p->position().x > man.position().x) {
        Tool::fadeDie(&man, kFade);
        Sound::play("man2_die");
        return;
    }
    engine().tweens().rotate(&man, {0, 0, -90}, kManFall)->onComplete([ref = NodeRef(&man)] {
        Sound::play("man2_die");
        const bool spoke = Game::game->showSaid(Tool::getLevel_tr("lau1"), false);
        Game::delay_do(
            [ref] {
                Node* m = ref.get();
                if (!m) return;
                engine().tweens().fade(m, 0, kFade)->onComplete([ref] { destroy(ref.get()); });
            },
            spoke ? kManTalk : 0);
    });
}

void hitSquirrel(Bullet&, Node& squirrel) { Tool::fadeDie(&squirrel, kFade); }

void hitCup(Bullet& bullet, Node& cup) {
    destroy(&cup);
    destroy(bullet.node());
    Sound::play("glass");
}

const std::map<std::string_view, void (*)(Bullet&, Node&), std::less<>> kChapter1Hits{
    {"player", hitPlayer}, {"wall1", hitWall},     {"wall2", hitWall},         {"bee", hitBee},
    {"p5", hitP5},         {"p6", hitP6},          {"man_1", hitMan},          {"squriiel", hitSquirrel},
    {"cup", hitCup},
};

}  // namespace

void bulletHitsChapter1(Bullet& bullet, Node& other) {
    if (!Game::game) return;
    if (auto it = kChapter1Hits.find(other.name()); it != kChapter1Hits.end()) it->second(bullet, other);
}

}  // namespace tv
