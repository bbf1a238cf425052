/*
 * Plays out the chapter's timed events: the cat's cloud, the arrows, the bees and the guard's
 * laser. Contacts and the wall's crank start them; each finds its nodes by name, sets tweens going
 * and leaves the rest to completion callbacks, delays or a routine. Because nodes may vanish in
 * the meantime, callbacks hold a NodeRef or look the name up again.
 */
#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/level_scope.h"
#include "frame/script_kit.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using namespace kit;

constexpr float kArrowFlight = -50;
constexpr float kArrowTime = 2;
constexpr float kBeeGap = 1.5f;
constexpr int kBeeRows = 3;
constexpr float kBeeBuzz = 2;
constexpr float kLaserEndX = 6;
constexpr float kLaserTime = 3;
constexpr float kWarnWait = 2;
constexpr float kFartDeath = 2;

// A bee counts under either name, so one renamed to "bee_" keeps the buzzing going. Without a
// level root there are none left.
bool beeLeft() {
    Node* level = Tool::levelRoot();
    return level && (level->findChild("bee") || level->findChild("bee_"));
}

}  // namespace

// The cat breaks wind: a cloud grows at its tail. Its first time earns a remark
// and a death of its own; later ones a plain death.
void GameEvent::fart_1() {
    logger().log("fart");
    InputManager::lockScreen(2, true);
    Node* fart = Tool::getLevel_tr("level1_1/cat/fart");
    if (!fart) return;
    fart->setActive(true);
    TweenEngine& tweens = engine().tweens();
    tweens.moveX(fart, -0.5f, 0.3f)->setRelative();
    // The growth takes the longest, 1 s, so the fading and the death hang on its end. If the
    // remark is shown, the death is put off by 2 s to leave time to read it; if not, it follows at
    // once.
    tweens.scale(fart, {1, 1, 1}, 1)->onComplete([ref = NodeRef(fart)] {
        if (Node* f = ref.get()) engine().tweens().fade(f, 0, 1);
        if (Tool::showSaid("level1_1/lau6", false))
            Game::delay_do([] { Game::game->playerDie(0.5f, "die_fart", true); }, kFartDeath);
        else
            Game::game->playerDie(0.5f, "", false);
    });
    Sound::play("fart");
}

void GameEvent::shootArrow_1() {
    for (const char* name : {"level1_1/arrow", "level1_1/arrow1"})
        if (Node* arrow = Tool::getLevel_tr(name)) {
            arrow->setActive(true);
            // Relative to where each arrow hangs: one at x 30 ends at -20, an average of 25 units
            // a second to the left.
            engine().tweens().moveX(arrow, kArrowFlight, kArrowTime)->setRelative();
        }
    Sound::play("arrow", 1);
}

// Nine bees out of the hive, three by three, once per pass of the first stretch.
void GameEvent::bee_1() {
    // The same record makes setUpChapter1 start beyond this stretch, where the bees have no part.
    if (Tool::hasRecord("roteBar")) return;
    Node* pt = Tool::getLevel_tr("bee_pt");
    if (!pt) return;
    const Vec3 p = pt->position();
    for (int c = 0; c < kBeeRows; ++c)
        for (int r = 0; r < kBeeRows; ++r)
            if (Node* bee = Tool::loadTr("bee", 'l', true))
                bee->setPosition({p.x + kBeeGap * static_cast<float>(c), p.y - kBeeGap * static_cast<float>(r), 0});
    // Started after the bees are loaded, because the routine ends as soon as it finds none.
    engine().routines().start(levelScope::owner(), "bee_sound", bee_sound());
}

Routine GameEvent::bee_sound() {
    // Checked once every 2 s, so the end of play or the last bee's going may be noticed up to 2 s
    // late.
    while (playing() && beeLeft()) {
        Sound::play("bee", 2);
        co_await wait(kBeeBuzz);
    }
}

// The guard shows himself, says his piece and fires his laser, unless he has been shot.
void GameEvent::warn_1() {
    Node* man = Tool::getLevel_tr("man_1");
    if (!man) return;
    Sound::play("warn", 1);
    man->setActive(true);
    // The wait is 2 s unless the remark is shown, in which case the laser holds off for as long as
    // the remark lasts.
    float de = kWarnWait;
    Node* lau = Tool::getLevel_tr("lau");
    if (Game::game->showSaid(lau, false)) de = Game::game->getSaidTime(lau, -1);
    Game::delay_do(
        [] {
            // Looked up afresh after the wait: if the guard can no longer be found by this name,
            // no laser is fired.
            if (!Tool::getLevel_tr("man_1")) return;
            Node* laser = Tool::loadTr("laser", 'l', true);
            if (!laser) return;
            laser->setActive(true);
            TweenEngine& tweens = engine().tweens();
            // Fade and flight both take 3 s, so the laser has faded out just as it reaches x 6 and
            // is destroyed.
            tweens.fade(laser, 0, kLaserTime);
            tweens.moveX(laser, kLaserEndX, kLaserTime)->onComplete([ref = NodeRef(laser)] {
                engine().scene().destroy(ref.get());
            });
            Sound::play("laser");
        },
        de);
}

}  // namespace tv
