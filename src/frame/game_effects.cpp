/*
 * Plays the game's short effects: laughs, smoke puffs, the lightning strike and the death that may
 * follow. Delayed steps go through delay_do or a tween's completion and hold nodes as NodeRef,
 * because a node may be destroyed before its step runs. Deaths end in playerDie with an empty
 * name, so they leave no record and take no picture.
 */
#include "avatars/player.h"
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

constexpr int kLaughs[]{35, 58, 39};
constexpr int kDefaultLaugh = 58;
constexpr int kThunderSound = 1;
constexpr float kLightningLock = 2;
constexpr float kFlashTime = 0.3f;
constexpr int kFlashLoops = 2;
constexpr float kSmokeAfter = 1;
constexpr float kSmokeLife = 1;

// A delay of zero or less plays within this call. Sound::own is looked up when the sound is due,
// not when it is scheduled.
void playAt(int index, int source, float t) {
    auto play = [index, source] {
        if (Sound::own) Sound::own->soundAt(index, 0.5f, source, true);
    };
    if (t <= 0)
        play();
    else
        Game::delay_do(play, t);
}

void show(Node* n, bool b) {
    if (n) n->setActive(b);
}

}  // namespace

void Game::smile(float de_time) {
    const int pick = engine().random().range(0, static_cast<int>(std::size(kLaughs)));
    playAt(kLaughs[pick], 1, de_time);
}

// A negative index picks the default laugh, 58.
void Game::smile(int index, int sound_type, float t) { playAt(index < 0 ? kDefaultLaugh : index, sound_type, t); }

void Game::showSmoke(Vec2 pt) {
    Node* smoke = Tool::loadTr("smoke", 'l', true);
    if (!smoke) return;
    smoke->setPosition({pt.x, pt.y, 0});
    // The puff thins out over its second; its own tween, so a life's end does not leave it.
    engine().tweens().fade(smoke, 0, kSmokeLife)->onComplete([ref = NodeRef(smoke)] { engine().scene().destroy(ref.get()); });
}

// The returned node lives only until the flash ends, so callers should not keep the raw pointer.
Node* Game::showLightning(Node* tr, bool die) {
    InputManager::lockScreen(kLightningLock, true);
    Node* lightning = Tool::loadTr("lightning", 'l', true);
    if (!lightning) return nullptr;
    // The bolt comes down onto what it strikes.
    if (tr) lightning->setPosition(tr->position());
    Node* bolt = lightning->childCount() > 0 ? lightning->child(0) : nullptr;
    // Two yoyo loops of 0.3 s fade the bolt in and back, so it is destroyed after 0.6 s; with die
    // set, playerDie then adds its own 0.5 s.
    if (bolt)
        engine().tweens().fade(bolt, 1, kFlashTime)->setLoops(kFlashLoops, LoopType::Yoyo).onComplete(
            [ref = NodeRef(lightning), die] {
                engine().scene().destroy(ref.get());
                if (die && game) game->playerDie(0.5f, "", false);
            });
    if (Sound::own) Sound::own->soundAt(kThunderSound, 0.5f, 0, true);
    delay_do(
        [this, ref = NodeRef(tr)] {
            Node* t = ref.get();
            if (!t) return;
            // Any target but m1 just gets its puff. For m1 the figure is swapped for m3 while
            // lau11 is said, then swapped back, and the puff comes last.
            if (t->name() != "m1") return showSmoke(t->position().xy());
            Node* figure = player.get();
            Node* m3 = Tool::getLevel_tr("m3");
            Node* lau11 = Tool::getLevel_tr("lau11");
            show(figure, false);
            show(m3, true);
            showSaid(lau11, false);
            delay_do(
                [this, ref] {
                    show(player.get(), true);
                    show(Tool::getLevel_tr("m3"), false);
                    if (Node* t2 = ref.get()) showSmoke(t2->position().xy());
                },
                getSaidTime(lau11, -1));
        },
        kSmokeAfter);
    return lightning;
}

// Both the node's active flag and the image's enabled flag can hide the object, so both are set. A
// null obj still kills the player.
void Game::showAndDie(Node* obj) {
    if (obj) obj->setActive(true);
    if (Image* img = obj ? obj->get<Image>() : nullptr) img->enabled = true;
    playerDie(0.5f, "", false);
}

}  // namespace tv
