/*
 * Plays the squirrel's two scenes on the high ledge, one ending in death and the other opening the
 * way. Both take input and camera away, flash the screen while the camera moves, and then run
 * through nested delays. Only the scene in which the squirrel leaves gives control back; the other
 * hands over to playerDie.
 */
#include "avatars/man_4.h"
#include "chapters/chapter6/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

// Four half-second fades take 2 seconds, the same time both scenes wait before the first line.
constexpr int kTwoRounds = 4;  // a yoyo there and back, twice
constexpr Vec3 kSquirrelLeap{4.5f, -10, 0};

void after(float seconds, std::function<void()> fn) { Game::delay_do(std::move(fn), seconds); }

Node* part(const char* name) { return Tool::getLevel_tr(std::string("level6_1/") + name); }

// A white flash while the camera swings up to the ledge's far end.
void flash(Vec3 cameraMove) {
    if (Node* bc = part("bc")) {
        Tool::toCam_x(bc);
        bc->setActive(true);
        // An even number of yoyo loops ends at the starting alpha, and the node is then destroyed,
        // so the flash can be shown once per loaded level6_1.
        engine().tweens().fade(bc, 0.5f, 0.5f)->setLoops(kTwoRounds, LoopType::Yoyo).onComplete([ref = NodeRef(bc)] {
            engine().scene().destroy(ref.get());
        });
    }
    if (Node* cam = Tool::camera()) engine().tweens().move(cam, cameraMove, 1)->setRelative();
    Sound::play("to");
}

void holdScene() {
    InputManager::lockScreen(1000, true);
    // Without a target, the camera is free for the move that flash gives it.
    Game::game->cam_tar.reset();
}

}  // namespace

void squirrelKills_6(Man_4& man, Node& block) {
    holdScene();
    if (Node* squirrel = part("squirrel")) squirrel->setActive(true);
    // The block is spent before the delay, while the line shown later is looked up under the name
    // with the underscore.
    Tool::spend(&block);
    flash({7, 3, 0});
    after(2, [manRef = NodeRef(man.node())] {
        Node* lau9 = part("lau9_");
        Game::game->showSaid(lau9, true);
        // The attack waits for the whole line; the man's place is read only then, and if he or the
        // squirrel is gone no attack follows.
        after(Game::game->getSaidTime(lau9, -1), [manRef] {
            Node* squirrel = part("squirrel");
            Node* m = manRef.get();
            if (!squirrel || !m) return;
            engine().tweens().moveX(squirrel, m->position().x, 0.5f)->onComplete([] {
                Game::game->playerDie(0.5f, "", true);
            });
        });
    });
}

void squirrelLeaves_6(Man_4& man, Node& block) {
    holdScene();
    for (const char* name : {"squirrel", "bian"})
        if (Node* n = part(name)) n->setActive(true);
    Tool::spend(&block);
    flash({8, 3, 0});
    const NodeRef manRef(man.node());
    after(2, [manRef] {
        Game::game->showSaid(part("lau8_"), true);
        after(5.5f, [manRef] {
            if (Node* bian = part("bian")) engine().tweens().fade(bian, 1, 0.3f);
            after(3, [manRef] {
                if (Node* squirrel = part("squirrel")) squirrel->localScale = {-1, 1, 1};
                Game::game->showSaid(part("lau11"), false);
                after(4.5f, [manRef] {
                    if (Node* squirrel = part("squirrel"))
                        engine()
                            .tweens()
                            .jump(squirrel, squirrel->position() + kSquirrelLeap, 8, 1, 2)
                            ->onComplete([] { Sound::play("fall_down1"); });
                    after(1.5f, [manRef] {
                        InputManager::lockScreen(0, true);
                        // Undoes holdScene: the camera needs both its target and the follow flag,
                        // which the p1_6 trigger turns off.
                        Game::game->cam_tar = manRef;
                        Game::game->cam_follow = true;
                        after(0.5f, [] {
                            Game::game->showSaid(part("lau12"), false);
                            Tool::recordWithLevel("lau8_6", 1, -2);
                        });
                    });
                });
            });
        });
    });
}

}  // namespace tv
