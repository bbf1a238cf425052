#include "avatars/player_man.h"
#include "chapters/chapter4/parts.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr int kLineLost = 39;
constexpr int kHalfWay = 17;
const Vec2 kCryingHead{0.71f, 0.79f};

void hide(const char* name) {
    if (Node* n = Tool::getLevel_tr(name)) n->setActive(false);
}

// The greeting hangs beside the man's start; a resumed chapter starts him
// further on, so it follows him there instead of speaking off screen.
void greet(Node* man, float startX) {
    Node* lau = Tool::getLevel_tr("lau3");
    if (lau && man) lau->setPosition(lau->position() + Vec3{man->position().x - startX, 0, 0});
    Tool::showSaid("lau3", false);
}

}  // namespace

// The figure sits this chapter out: the line man is the one the camera, the
// death pictures and the test shortcuts follow.
void setUpChapter4() {
    Game& game = *Game::game;
    if (Node* p = game.player.get()) p->setActive(false);
    Node* head = Tool::getLevel_tr("man/head");
    game.cam_tar = NodeRef(head);
    game.act_obj = NodeRef(head);
    game.setAct_bt("down", "down");
    game.time_l4 = NodeRef(Tool::getLevel_tr(std::string(kKicker) + "time"));
    Node* body = Tool::getLevel_tr("man");
    const float startX = body ? body->position().x : 0;
    Node* line = Tool::getLevel_tr("man/line");
    PlayerMan* man = line ? line->get<PlayerMan>() : nullptr;
    if (!man) {
        greet(body, startX);
        return;
    }
    man->getMan();
    const int s = Tool::getRecord("step_4", 0);
    if (s == kLineLost) {
        hide("p4");
        hide("tiles/moveTile");
        man->setX_step(kLineLost);
        if (auto* img = head ? head->get<Image>() : nullptr) {
            img->sprite = "man_head";
            img->size = kCryingHead;
        }
    } else if (s == kHalfWay) {
        man->setX_step(kHalfWay);
    }
    greet(body, startX);
}

}  // namespace tv
