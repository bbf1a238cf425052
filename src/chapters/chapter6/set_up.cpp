/*
 * Sets chapter 6 up when it begins, then moves the scene on to the last checkpoint reached in an
 * unbroken run. setUpChapter6 sets the act button and starts the camel_6 routine before it calls
 * restore. restore works through the records in order, and each stage builds on or overwrites the
 * positions, visibility and button state left by the stage before it, so the order of the stages
 * matters.
 */
#include "avatars/twin_men.h"
#include "chapters/chapter6/parts.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/level_scope.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

Node* at(const char* path) { return Tool::getLevel_tr(path); }

void show(const char* path, bool on) {
    if (Node* n = at(path)) n->setActive(on);
}

void place(const char* man, Vec2 p) {
    if (Node* m = findMan(man)) {
        m->setPosition({p, 0});
        // The body would otherwise carry its old speed into the new spot and drift away from it.
        if (auto* body = m->get<Rigidbody>()) body->velocity = {};
    }
}

Vec2 xy(const char* path) {
    Node* n = at(path);
    // A missing node reads as the origin, so anything placed relative to it lands near (0, 0).
    return n ? n->position().xy() : Vec2{};
}

GameEvent* events() { return GameEvent::instance; }

// Each checkpoint is looked at only once the one before it is there.
void restore() {
    if (!Tool::hasRecord("ok0_6")) return;
    Node* rMove = at("r_move");
    if (rMove && rMove->childCount() > 0) engine().scene().destroyNow(rMove->child(0));
    show("l_switch1", true);
    if (rMove) Tool::setX(rMove, xy("g1").x - 3.5f);
    // Read only after r_move has been shifted, so the men land on its new place: r_move at (6.5,
    // 2) puts man1 at (7, 2.5) and man0 at (8, 2.5).
    const Vec2 r = xy("r_move");
    place("man1", {r.x + 0.5f, r.y + 0.5f});
    place("man0", {r.x + 1.5f, r.y + 0.5f});

    if (!Tool::hasRecord("ok1_6")) return;
    const Vec2 s = xy("l_switch1");
    place("man0", {s.x + 1, s.y + 1});
    place("man1", {s.x + 3, s.y + 1});
    show("p0", false);
    if (events()) engine().routines().start(levelScope::owner(), "bird_6", events()->bird_6());

    if (!Tool::hasRecord("dino_die")) return;
    for (const char* path : {"dino", "l_switch1", "r_move"}) show(path, false);
    // The shift adds to the previous stage's places: man0 goes from s.x + 1 to s.x + 6 and man1
    // from s.x + 3 to s.x + 8.
    for (const char* name : {"man0", "man1"})
        if (Node* m = findMan(name)) Tool::setX(m, m->position().x + 5);

    if (!Tool::hasRecord("g2_6")) return;
    const Vec2 g2 = xy("g2");
    place("man1", {g2.x + 2, g2.y + 1});
    place("man0", {g2.x + 4, g2.y + 1});
    show("switch2", false);
    show("r_move1", false);
    // The later stages look up paths under level6_1, so this load has to come before them.
    Tool::loadTr("level6_1", 'l', true);

    if (!Tool::hasRecord("p3_6")) return;
    show("level6_1/p3_6", false);
    logger().log("p3_6 set false");
    const Vec2 p = xy("level6_1/p3_6");
    if (Node* m = events() ? events()->getActPlayer() : nullptr) {
        m->setPosition({p.x + 1, p.y + 1, 0});
        if (auto* body = m->get<Rigidbody>()) body->velocity = {};
    }
    // Replaces the "change" given by setUpChapter6, which is why restore has to run after that
    // call.
    Game::game->setAct_bt("", "");

    if (!Tool::hasRecord("lau8_6")) return;
    show("level6_1/lau8", false);
    if (Node* bian = at("level6_1/bian")) {
        bian->setActive(true);
        if (auto* img = bian->get<Image>()) img->color = {0, 0, 0, 1};
    }
    if (Node* cam = Tool::camera()) {
        Vec3 c = cam->position();
        c.y = 3;
        cam->setPosition(c);
    }
}

}  // namespace

void setUpChapter6() {
    takeOverFromFigure();
    Game::game->setAct_bt("change", "");
    if (events()) engine().routines().start(levelScope::owner(), "camel_6", events()->camel_6());
    restore();
}

}  // namespace tv
