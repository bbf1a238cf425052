/*
 * Sets the chapter's opening scene from saved records. After takeOverFromFigure, setUpChapter5
 * uses the "choose_4" record to pick one route from kRoutes. The two playable routes also check
 * "switch_5" or "bian_5", which are written during play, and place the brothers where that
 * progress left them. The rabbit route is instead a locked, timed scene that finishes through
 * GameEvent::end_5.
 */
#include <map>

#include "avatars/man_4.h"
#include "avatars/twin_men.h"
#include "chapters/chapter5/parts.h"
#include "controls/input_manager.h"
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

constexpr Vec3 kRabbitSeat{-1.8f, -1, 0};

void show(const char* path, bool on) {
    if (Node* n = Tool::getLevel_tr(path)) n->setActive(on);
}

void setManX(const char* name, float x) {
    if (Node* man = findMan(name)) Tool::setX(man, x);
}

GameEvent* events() { return GameEvent::instance; }

void after(float seconds, std::function<void()> fn) { Game::delay_do(std::move(fn), seconds); }

// The third answer: the brother is not looked after, and a rabbit sees to the rest.
void rabbitEnding() {
    InputManager::lockScreen(1000, true);
    // Has to come before the lookups under "level5_2/" below, which need the loaded piece.
    Tool::loadTr("level5_2", 'l', true);
    if (Node* man0 = findMan("man0")) {
        man0->localScale = {-1, 1, 1};
        Tool::setA(man0, 0.5f);
    }
    if (Node* man1 = findMan("man1")) Tool::setA(man1, 1);
    // Measured once up front and handed down the chain, so that the bite waits until this line has
    // been spoken.
    const float lau1Time = Game::game->getSaidTime(Tool::getLevel_tr("level5_2/lau1"), -1);
    after(0.5f, [lau1Time] {
        Game::game->showSaid(Tool::getLevel_tr("level5_2/lau0"), true);
        after(3, [lau1Time] {
            if (Node* rabbit = Tool::getLevel_tr("level5_2/rabbit")) {
                rabbit->setActive(true);
                engine().tweens().jump(rabbit, kRabbitSeat, 2, 2, 1);
            }
            Sound::play("rabbit");
            after(2, [lau1Time] {
                Game::game->showSaid(Tool::getLevel_tr("level5_2/lau1"), true);
                after(lau1Time, [] {
                    Sound::play("eat1", 1);
                    // Two yoyo legs make one nod: 0.2 down and back up, 0.1 seconds each way.
                    if (Node* rabbit = Tool::getLevel_tr("level5_2/rabbit"))
                        engine().tweens().moveY(rabbit, -0.2f, 0.1f)->setRelative().setLoops(2, LoopType::Yoyo);
                    after(1, [] {
                        if (Man_4* man1 = manOf(findMan("man1"))) man1->die(false, "");
                        Sound::play("manDie");
                        after(1, [] {
                            if (events()) events()->end_5(3);
                            Tool::record("start_type", 7);
                        });
                    });
                });
            });
        });
    });
}

// The second answer: both brothers from the start, the switch in sight.
void switchRoute() {
    Game::game->setAct_bt("change", "");
    show("switch", true);
    if (Tool::hasRecord("switch_5")) {
        Node* sw = Tool::getLevel_tr("switch");
        // The switch marks where play resumes: at x 10 the brothers stand at 9 and 7. Without a
        // switch node the base is 0.
        const float a = sw ? sw->position().x : 0;
        show("switch", false);
        if (events()) events()->moveTile_5();
        show("tiles", true);
        setManX("man0", a - 1);
        setManX("man1", a - 3);
        logger().log("to tile0");
        if (events()) events()->toTile_5(0);
        Sound::play("de");
    } else if (Game::isPc && !Tool::hasRecord("space")) {
        // The hint appears only until "space" is recorded, which changeMen does at the first
        // change on a PC.
        after(0.5f, [] { Game::game->showGameInfo("g_info5", 0); });
    }
}

// The first answer: alone at first, the brother joins at the cake.
void slingRoute() {
    Tool::loadTr("level5_1", 'l', true);
    Tool::showSaid("level5_1/lau3", false);
    if (!Tool::hasRecord("bian_5")) return;
    // These belong to the stretch already played, so a resumed game must not trigger them again.
    for (const char* path : {"level5_1/bian", "level5_1/end_5", "level5_1/p1", "level5_1/p3"}) show(path, false);
    show("switch", true);
    Node* bian = Tool::getLevel_tr("level5_1/bian");
    // Read although "bian" was just hidden, because its place is where the brothers resume: at x
    // 12, man0 gets 12 and man1 gets 11.
    const float x = bian ? bian->position().x : 0;
    setManX("man0", x);
    setManX("man1", x - 1);
    Game::game->setAct_bt("change", "");
}

const std::map<int, void (*)()> kRoutes{
    {0, slingRoute},
    {1, switchRoute},
    {2, rabbitEnding},
};

}  // namespace

void setUpChapter5() {
    takeOverFromFigure();
    // A missing record reads as 0 and so takes slingRoute; a value outside 0 to 2 runs no route at
    // all.
    if (auto it = kRoutes.find(Tool::getRecord("choose_4", 0)); it != kRoutes.end()) it->second();
}

}  // namespace tv
