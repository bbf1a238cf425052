/*
 * Two endings of the settings screen's story, each a chain of timed steps. continOk_0() plays the
 * cheers, then farewell() tells two lines and board() clears up and moves to the first chapter.
 * water_0() waits for a speech, then falls() and sinks() run while its own sequence darkens the
 * scene and returns to the start screen. The steps pass NodeRefs along, because a node can be
 * destroyed between them.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "screens/dialog_common.h"
#include "screens/gui.h"

namespace tv {

namespace {

// continOk_0: three cheers, two lines, then the train leaves for chapter 0.
constexpr int kCheers = 3;
constexpr float kCheerFrames = 2;
constexpr float kCheerEvery = 2.5f;
constexpr float kLineFadeIn = 1;
constexpr float kLineFadeOut = 0.3f;
constexpr float kTrainLeaves = 1;

// water_0: the fall and the sinking.
constexpr float kNightAfter = 2;
constexpr float kNightFade = 1;
constexpr float kFallGravity = 2;
// A quarter of the falling gravity, used from the moment the man reaches the water.
constexpr float kSinkGravity = 0.5f;
constexpr float kHitsWater = 0.5f;
constexpr float kDrowns = 0.5f;
constexpr float kManTilt = -20;
constexpr float kSeaDrift = -5;
constexpr float kSeaDriftTime = 10;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// What the settings screen's story leaves on the canvas; the hidden ending's
// scene only hides itself, so it goes here too.
void clearStory() {
    Tool::removedObj("manOk1", 'c');
    Tool::enableObj("set", false);
    Tool::removedObj("contin_dialog", 'c');
}

void board(NodeRef okScene) {
    logger().log("flash over");
    // Gui::showStart() reads this record to decide whether to show the chapter button.
    Tool::recordWithLevel("flashOk", 1, -1);
    engine().scene().destroy(okScene.get());
    clearStory();
    Tool::enableObj("start", false);
    // clearStory() merely hides the settings screen, so the fish that rain_0() put under it must
    // be removed by name or they would be there when it opens again.
    Tool::removedObj("set/set_fishs", 'c');
    // One before the first chapter, so that toNextLevel() arrives at chapter 0.
    Game::levelNo = -1;
    if (Game::game) Game::game->toNextLevel();
}

void farewell(NodeRef okScene) {
    Node* scene = okScene.get();
    Node* bc1 = scene ? scene->findChild("bc1") : nullptr;
    // Without both lines there is nothing to tell; boarding at once keeps the story moving.
    if (!bc1 || bc1->childCount() < 2) {
        board(okScene);
        return;
    }
    bc1->setActive(true);
    Node* text0 = bc1->child(0);
    Node* text1 = bc1->child(1);
    Tool::showBc_line("+", 0);
    scene->setAsLastSibling();
    TweenEngine& tweens = engine().tweens();
    // Each step starts when the one before ends. If the texts need 3 s and 4 s, that is 3 + 1 + 4
    // + 0.3 + 1, and board() runs after 9.3 s.
    auto seq = tweens.sequence();
    seq->setTarget(scene);
    seq->appendInterval(Game::getText_time(text0));
    seq->appendCallback([t = NodeRef(text0)] {
        if (Node* n = t.get()) n->setActive(false);
    });
    seq->append(tweens.fade(text1, 1, kLineFadeIn));
    seq->appendInterval(Game::getText_time(text1));
    seq->append(tweens.fade(text1, 0, kLineFadeOut));
    seq->appendCallback([] { playClip("train"); });
    seq->appendInterval(kTrainLeaves);
    seq->appendCallback([okScene] { board(okScene); });
}

void sinks(NodeRef man) {
    if (Node* m = man.get()) {
        if (auto* rb = m->get<Rigidbody>()) {
            // Gravity alone would not slow him: the speed gained in the fall is cleared first,
            // then the weaker pull takes over from rest.
            rb->velocity = {0, 0};
            rb->gravityScale = kSinkGravity;
        }
        m->localEuler = {0, 0, kManTilt};
    }
    playClip("drop");
    Game::delay_do(
        [] {
            playClip("manDie");
            Tool::recordWithLevel("sea", 1, -1);
            Tool::record("start_type", 5);
        },
        kDrowns);
}

void falls(NodeRef water) {
    Node* scene = water.get();
    if (!scene) return;
    Tool::hideBc_line(0);
    Node* man = scene->findChild("man");
    if (auto* rb = man ? man->get<Rigidbody>() : nullptr) rb->gravityScale = kFallGravity;
    if (Node* bc = scene->findChild("bc"))
        if (auto* g = bc->get<Graphic>()) g->color = kWhite;
    if (Node* sea = scene->findChild("sea"))
        for (const auto& wave : sea->children())
            engine().tweens().moveX(wave.get(), kSeaDrift, kSeaDriftTime)->setRelative();
    Game::delay_do([m = NodeRef(man)] { sinks(m); }, kHitsWater);
}

}  // namespace

void GameEvent::continOk_0() {
    Tool::record("start_type", 0);
    Node* scene = Tool::loadTr("contin_ok", 'c', true);
    if (!scene) return;
    Tool::toCam(scene);
    const NodeRef ok(scene), man(scene->find("g0/man"));
    auto cheers = engine().tweens().sequence();
    cheers->setTarget(scene);
    cheers->appendCallback([man] {
        Tool::runFrame(man.get(), kCheerFrames);
        playClip("all_call");
    });
    cheers->appendInterval(kCheerEvery);
    // One loop is a cheer and its 2.5 s pause; onComplete comes after the last loop, so farewell()
    // starts once, 7.5 s in.
    cheers->setLoops(kCheers);
    cheers->onComplete([ok] { farewell(ok); });
}

void GameEvent::water_0() {
    Node* scene = Tool::loadTr("water", 'c', true);
    if (!scene) return;
    Tool::toCam(scene);
    Node* lau = scene->findChild("lau");
    if (Game::game) Game::game->showSaid(lau, true);
    Tool::showBc_line("=", 0);
    scene->setAsLastSibling();
    const NodeRef water(scene), bc(scene->findChild("bc"));
    TweenEngine& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq->setTarget(scene);
    // With no speaker or no game the wait is zero and the fall begins at once.
    seq->appendInterval(Game::game && lau ? Game::game->getSaidTime(lau, -1) : 0);
    seq->appendCallback([water] { falls(water); });
    // Counted from the start of the fall: he hits the water at 0.5 s, the records are written at 1
    // s, darkness starts at 2 s and the start screen opens at 3 s. The delays in falls() and
    // sinks() must add up to less than this sequence, so that the records are in place before
    // showStart().
    seq->appendInterval(kNightAfter);
    if (bc) seq->append(tweens.color(bc.get(), kBlack, kNightFade));
    seq->appendCallback([water] {
        engine().scene().destroy(water.get());
        clearStory();
        if (Gui::own) Gui::own->showStart();
    });
}

}  // namespace tv
