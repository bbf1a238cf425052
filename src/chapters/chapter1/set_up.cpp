#include "avatars/player.h"
#include "chapters/chapter1/parts.h"
#include "controls/buttons.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr float kWallOpenY = 10.285f;
constexpr float kWallShutY = 6.285f;
constexpr float kBlink = 0.1f;

void placePlayer(Vec2 at) {
    if (Node* p = Game::game->player.get()) {
        p->setPosition({at, p->position().z});
        if (auto* body = p->get<Rigidbody>()) body->velocity = {};
    }
}

void hide(Node* n) {
    if (n) n->setActive(false);
}

void hide(const std::string& path) { hide(Tool::getLevel_tr(path)); }

// The arrows already fired: stuck in the shut wall as plain solid pegs.
void stickArrow(Node* arrow, float x) {
    if (!arrow) return;
    arrow->setActive(true);
    if (auto* box = arrow->get<BoxCollider>()) box->isTrigger = false;
    if (auto* body = arrow->get<Rigidbody>()) arrow->removeComponent(body);
    Tool::setX(arrow, x);
}

// Past the ledge's checkpoint: the upper rooms are there, the bar is a bridge, the
// wall is shut behind with the arrows in it, and the figure stands on the ledge.
void restoreLedge() {
    Node* room = Tool::loadTr("level1_1", 'l', true);
    if (!room) return;
    hide(room->find("p5_6"));
    if (Node* bar = room->find("rote_bar")) {
        bar->localEuler = {0, 0, -180};
        hide(bar->find("switch"));
        hide(bar->find("p13"));
    }
    Node* wall = Tool::getLevel_tr("wall1");
    const float e = wall ? wall->position().x : 0;
    stickArrow(room->find("arrow"), e + 1);
    stickArrow(room->find("arrow1"), e + 1);
    if (wall) Tool::setXY(wall, {e, kWallShutY});
    placePlayer({21, 4});
    Game::game->setAct_bt("", "");
    hide("gorillas");
}

// The bar has been shot: the first stretch is behind, the gun has one shot left.
void restoreBar() {
    for (const char* name : {"bar", "p0", "man_1", "gun1", "warn", "gorillas"}) hide(name);
    if (Node* wall = Tool::getLevel_tr("wall1")) Tool::setY(wall, kWallOpenY);
    Game::game->setAct_bt("gun", Game::isPc ? "space*1" : "gun*1");
    Act::sign = 1;
    placePlayer({10, -1.8f});
    if (Tool::hasRecord("p8_1")) restoreLedge();
}

void freshStart() {
    Game::game->setAct_bt("", "");
    Act::sign = 3;
    placePlayer({0, -1.8f});
    Game::delay_do([] {
        if (Node* p0 = Tool::getLevel_tr("p0")) p0->setActive(true);
    }, 1);
    if (Node* warn = Tool::getLevel_tr("warn")) engine().tweens().fade(warn, kBlink, 0.3f)->setLoops(-1, LoopType::Yoyo);
}

}  // namespace

void setUpChapter1() {
    // Once the cat has had its say the ledge's rock follows a finger; its grip says so.
    if (Tool::getRecord("lau4_1", 0) == 1)
        if (Node* grip = Tool::getLevel_tr("g0/grip")) grip->setActive(true);
    if (Node* black = Tool::getLevel_tr("black"))
        if (auto* img = black->get<Image>()) Game::game->setBts_col(img->color);
    if (Tool::hasRecord("roteBar"))
        restoreBar();
    else
        freshStart();
}

}  // namespace tv
