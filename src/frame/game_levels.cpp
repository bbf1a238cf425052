/*
 * Takes the game from chapter to chapter: picks the chapter number, swaps the chapter's nodes
 * under level_par, resets the figure and the camera, and handles winning and dying. loadLevel
 * settles levelNo and the records, then loadLevel_ clears the old chapter before it builds the
 * next and goes on to game_start and levelAn. A chapter can add its own steps through two optional
 * hooks, resetPlayer and then setUp. toNextLevel puts a title screen around the same path.
 */
#include <algorithm>
#include <map>

#include "avatars/player.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "frame/chapters.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/level_scope.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "screens/gui.h"
#include "services/sound.h"

namespace tv {

// index is a step, not a chapter number: 0 loads the present chapter again, 1 moves on to the
// next.
void Game::loadLevel(int index) {
    Tool::enableObj("end", false);
    levelNo += index;
    // Only a step of 1 beyond the stored chapter moves the records. With 4 stored, going from 4 to
    // 5 writes 5 to both; replaying 2 and going on to 3 leaves them as they are.
    if (index == 1 && Tool::getRecord("levelNo", -1) < levelNo) {
        Tool::record("levelNo", levelNo);
        Tool::record("chooseNo", levelNo);
    }
    if (levelNo == -1) {
        levelNo = 0;
        Tool::record("levelNo", 0);
    }
    startChapterClock();
    loadLevel_(levelNo);
    priErr(levelNo >= 0, "err");
}

// The order matters: the old chapter's timers stop first, then the figure moves out under
// "playing", and only then is the old chapter destroyed, so a figure hanging under it does not go
// with it.
void Game::loadLevel_(int level) {
    leaveLevel();
    resetPlayer_sta();
    logger().log("load level:" + std::to_string(level));
    delectLevelObj();
    Node* par = level_par.get();
    if (!par) {
        logger().error("load resources err:level" + std::to_string(level));
        return;
    }
    const std::string name = "level" + std::to_string(level);
    Node* obj = par->findChild(name);
    // A chapter already standing under level_par is taken before the template. The rename below
    // uses up its numbered name, so loading that chapter again goes to the template.
    if (!obj) {
        auto copy = engine().scene().instantiate(name);
        if (!copy) {
            logger().error("load resources err:level" + std::to_string(level));
            // A chapter still being built: back to the start screen with a word,
            // not an empty sky with no way out.
            if (Gui::own) {
                Gui::own->showStart();
                showGameInfo("chapter_soon", 0);
            }
            return;
        }
        obj = par->addChild(copy);
        engine().localization().apply(*obj);
    }
    obj->setActive(true);
    // One fixed name for whichever chapter is up, so delectLevelObj finds it without knowing its
    // number.
    obj->setName("level");
    level_obj = NodeRef(obj);
    obj->setPosition({0, 0, 0});
    levelScope::open();
    // The scope must be open by now: what the chapter's hooks pass to delay_do then hangs on this
    // level and ends with it.
    game_start();
    levelAn(*obj);
}

void Game::leaveLevel() {
    // A copy of playRun_ taken before the level was left no longer matches afterwards.
    ++playRun_;
    levelScope::close();
}

// Destroyed at once, because loadLevel_ gives the new chapter the same name "level" within the
// same call.
void Game::delectLevelObj() {
    if (Node* par = level_par.get())
        if (Node* old = par->findChild("level")) engine().scene().destroyNow(old);
}

void Game::game_start() {
    state = States::playing;
    initData();
    InputManager::lockScreen(0, true);
    Tool::enableObj("playing/up", true);
    logger().log("game start");
}

void Game::initData() {
    player_init();
    if (Node* cam = Tool::camera()) cam->setPosition({0, 0, -10});
}

void Game::player_init() {
    Node* p = player.get();
    if (!p) return;
    if (Player::own) Player::own->isJumping = false;
    // Running tweens go first; one left over would keep changing the values set below.
    engine().tweens().kill(p);
    pre_x = p->position().x;
    playerAni("init");
    if (auto* body = p->get<Rigidbody>()) {
        body->velocity = {};
        body->angularVelocity = 0;
        body->gravityScale = playerGravity;
        body->setType(BodyType::Dynamic);
    }
    if (auto* img = p->get<Image>()) img->color.a = 1;
    p->localScale = {1, 1, 0};
    p->localEuler = {};
    // Undoes intoLevel, which stops the camera from following when it enters a room.
    cam_follow = true;
    cam_tar = player;
    // Comes last, so a chapter's own reset can override the defaults above.
    if (const Chapter* chapter = chapterFor(levelNo); chapter && chapter->resetPlayer) chapter->resetPlayer();
}

void Game::resetPlayer_sta() {
    Node* p = player.get();
    Node* playing = Tool::getCavTr("playing");
    if (!p || !playing) return;
    p->setParent(playing, true);
    if (auto* body = p->get<Rigidbody>()) body->gravityScale = playerGravity;
}

void Game::levelAn(Node& level) {
    // targetHide may have left the figure inactive.
    if (Node* p = player.get()) p->setActive(true);
    act_obj = player;
    playerBtEnable(true, 2, true);
    if (Node* par = Tool::getCavTr("playing/level_par")) par->setAsFirstSibling();
    if (Node* bts = Tool::getCavTr("playing/bts")) bts->setAsLastSibling();
    if (Node* cam = Tool::camera())
        if (auto* c = cam->get<Camera>()) setBts_col(c->background);
    Tool::enableObj("playing/up", true);
    if (const Chapter* chapter = chapterFor(levelNo); chapter && chapter->setUp) chapter->setUp();
}

void Game::toNextLevel() {
    reportChapterTime();
    // levelNo itself stays as it is until loadLevel(1) runs behind the title screen.
    const int nob = levelNo + 1;
    Node* screen = Tool::getCavTr("screen");
    if (!screen || screen->childCount() < 2) {
        logger().error("err:no screen");
        return;
    }
    screen->setActive(true);
    Node* text0 = screen->child(0);
    Node* text1 = screen->child(1);
    auto& loc = engine().localization();
    if (auto* t = text0->get<Text>()) loc.bind(*t, "title_" + std::to_string(nob));
    if (auto* t = text1->get<Text>()) loc.bind(*t, "chapter" + std::to_string(nob));
    text0->setActive(true);
    text1->setActive(true);
    auto* t1 = text1->get<Text>();
    // The title stays for its reading time but at least 2 seconds: at 0.065 a letter, 20 letters
    // give 1.3 and so 2, while 40 letters give 2.6.
    const float t2 = std::max(2.0f, getText_time(text1));
    if (t1) t1->text = "----" + t1->text + "----";
    logger().log("to next:" + std::to_string(nob));
    Tool::toCam(screen);
    Tool::showBc_line("o", 0.5f);
    NodeRef screenRef(screen), t0Ref(text0), t1Ref(text1);
    engine().tweens().fade(screen, 1, 0.5f)->onComplete([this, screenRef, t0Ref, t1Ref, t2, nob] {
        if (Node* a = t0Ref.get()) a->setActive(true);
        if (Node* b = t1Ref.get()) b->setActive(true);
        // With a level up, this wait hangs on the level's scope, so leaving the chapter during the
        // title also drops the load.
        delay_do(
            [this, screenRef, t0Ref, t1Ref, nob] {
                if (Node* a = t0Ref.get()) a->setActive(false);
                if (Node* b = t1Ref.get()) b->setActive(false);
                Tool::clearLevelRms(nob);
                Tool::record("chooseNo", nob);
                Tool::hideBc_line(0);
                // Loads while the screen is still faded in; the fade-out starts only afterwards,
                // so the swap is not seen.
                loadLevel(1);
                if (Node* s = screenRef.get())
                    engine().tweens().fade(s, 0, 0.3f)->onComplete([screenRef] {
                        if (Node* s2 = screenRef.get()) s2->setActive(false);
                    });
            },
            t2);
    });
    // Covers the whole passage: 0.5 fading in, t2 of reading and 0.3 fading out, so 2.8 seconds
    // for the shortest title.
    InputManager::lockScreen(0.8f + t2, true);
}

void Game::showWin() {
    state = States::end;
    if (Node* w = win_obj.get()) w->setActive(true);
    playerAni("init");
    if (Sound::own) {
        Sound::own->stopSound_bc();
        Sound::own->soundAt(23, 0.5f, 0, true);
    }
    InputManager::lockScreen(0, true);
}

void Game::end() {
    state = States::end;
    const int dieNo = Tool::getRecord("dieNo", 0) + 1;
    Tool::record("dieNo", dieNo);
    passNo = dieNo;
    if (Gui::own) Gui::own->showEndInfo();
    // Drops the calls delay_do still has pending, on either of its hosts. That includes any made
    // while showEndInfo ran, so a delayed call meant to outlive the death must be made after this
    // loop.
    for (Node* host : {delay_obj.get(), levelScope::node()})
        if (host) engine().tweens().kill(host);
    if (!isPc) showAd();
}

}  // namespace tv
