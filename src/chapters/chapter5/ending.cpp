/*
 * Plays the photo ending as nested delays, each scheduled by the step before, so the waits add up
 * from the call. Input is locked first, the switch goes at 0.8 seconds, the brothers move at 2.8,
 * speech starts at 4.8, the flash at 6.8 and the goal's rise at 7.8. The end of that rise calls
 * toNextLevel.
 */
#include "avatars/man_4.h"
#include "chapters/chapter5/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "platform/tween/ease.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kGoalRise = 3;
constexpr int kTwoRounds = 4;  // the flash: up and back, twice

void after(float seconds, std::function<void()> fn) { Game::delay_do(std::move(fn), seconds); }

}  // namespace

// The brothers line up on the goal, smile for the camera and are lifted away.
void photoEnding_5(Man_4& man, Node& other, Node& goal) {
    InputManager::lockScreen(1000, true);
    // Later steps run long after this call returns, so they copy NodeRefs and resolve them again.
    NodeRef manRef(man.node()), otherRef(&other), goalRef(&goal);
    NodeRef sw(Tool::getLevel_tr("switch1"));
    after(0.8f, [=] {
        if (Node* s = sw.get()) {
            s->setActive(false);
            Tool::spend(s);
        }
        Sound::play("de");
        after(1, [=] {
            Sound::play("ye");
            after(1, [=] {
                Node* m = manRef.get();
                Node* o = otherRef.get();
                Node* g = goalRef.get();
                // A missing brother or goal ends the chain here, and the next level is not reached
                // through it.
                if (!m || !o || !g) return;
                m->localScale = {1, 1, 1};
                o->localScale = {-1, 1, 1};
                engine().tweens().moveX(m, g->position().x, 2);
                engine().tweens().moveX(o, g->position().x, 2);
                after(2, [=] {
                    Game::game->showSaid(Tool::getLevel_tr("lau0"), true);
                    after(2, [=] {
                        if (Node* flash = Tool::getLevel_tr("flash")) {
                            Tool::toCam(flash);
                            flash->setActive(true);
                            // Four legs of 0.2 seconds take 0.8, so the flash is back at its
                            // starting alpha before the rise begins at 1.
                            engine().tweens().fade(flash, 1, 0.2f)->setLoops(kTwoRounds, LoopType::Yoyo);
                        }
                        Sound::play("photo");
                        after(1, [=] {
                            Node* g2 = goalRef.get();
                            if (!g2) return;
                            engine()
                                .tweens()
                                .moveY(g2, kGoalRise, 2)
                                ->setRelative()
                                .setEase(Ease::InBack)
                                .onComplete([] { Game::game->toNextLevel(); });
                        });
                    });
                });
            });
        });
    });
}

}  // namespace tv
