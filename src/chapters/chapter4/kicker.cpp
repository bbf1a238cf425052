/*
 * Runs the count-down against the kicker and settles who wins. A repeater calls timeCount_l4 once
 * a second; it works out the number from the start second in t_l4 and calls manKick_l4 when the
 * number on display is a multiple of three other than 60. kickerFocus stops the repeater when the
 * game loses focus, and on return either starts it again or, after long enough, shows the win. A
 * t_l4 of 0 means that the count has not begun.
 */
#include <algorithm>
#include <charconv>
#include <string>

#include "avatars/player_man.h"
#include "chapters/chapter4/parts.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/level_scope.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr const char* kTimeCount = "timeCount_l4";
constexpr int kCountFrom = 60;
constexpr int kTickSound = 26;
constexpr int kKickSound = 19;
constexpr float kLunge = 0.8f;   // the kicker stops this far before the man
constexpr float kKickedBy = 4;  // and sends him this far the other way

Node* kickerPart(const std::string& name) { return Tool::getLevel_tr(kKicker + name); }

void show(Node* n, bool b) {
    if (n) n->setActive(b);
}

Text* display() {
    Node* n = Game::game->time_l4.get();
    return n ? n->get<Text>() : nullptr;
}

int shown() {
    const Text* t = display();
    // With no display, or no number in it, the result stays 0, which timeCount_l4 treats as a
    // multiple of three.
    int a = 0;
    if (t) std::from_chars(t->text.data(), t->text.data() + t->text.size(), a);
    return a;
}

void setShown(int a) {
    if (Text* t = display()) t->text = std::to_string(a);
}

bool counting() { return engine().repeaters().isRepeating(levelScope::node(), kTimeCount); }

void stopCounting() { engine().repeaters().cancel(levelScope::node(), kTimeCount); }

}  // namespace

void Game::startTimeCount_l4(float first) {
    // Keeps a second call from starting the count again while it is running.
    if (counting()) return;
    engine().repeaters().repeat(levelScope::owner(), kTimeCount, first, 1, [] {
        if (Game::game) Game::game->timeCount_l4();
    });
}

// The count-down reads the wall clock, so only time away from the game is free.
void Game::timeCount_l4() {
    if (state != States::playing) return stopCounting();
    // The number tested is the one the previous tick put up. From 60 the display goes to 59, 58
    // and 57, and the tick after 57 brings the kick, so the player has about a second to leave on
    // seeing it.
    const int a = shown();
    if (a != kCountFrom && a % 3 == 0) {
        manKick_l4();
        stopCounting();
    }
    if (t_l4 == 0) t_l4 = getSecond();
    // Taken from the clock and not by subtracting one, the number also falls while the repeater is
    // stopped; it ends at 0.
    setShown(std::max(t_l4 - getSecond() + kCountFrom, 0));
    if (Sound::own) Sound::own->soundAt(kTickSound, 0.5f, 0, true);
}

void Game::manKick_l4() {
    Node* m1 = kickerPart("m1");
    if (auto* ani = m1 ? m1->get<Animator>() : nullptr) ani->setTrigger("kick");
    show(kickerPart("p1"), true);
    if (Sound::own) Sound::own->soundAt(kKickSound, 0.5f, 1, true);
    Node* man = PlayerMan::own ? PlayerMan::own->man.get() : nullptr;
    if (!m1 || !man) return;
    // The man's place is read once, and both moves use it: with him at 3 the kicker stops at 2.2
    // and the man flies to 7.
    const float x = man->position().x;
    engine().tweens().moveX(m1, x - kLunge, 0.3f)->onComplete([ref = NodeRef(man), x] {
        Node* n = ref.get();
        if (!n) return;
        engine().tweens().moveX(n, x + kKickedBy, 0.5f)->setEase(Ease::Linear).onComplete([] {
            if (Game::game) Game::game->playerDie(0.5f, "", false);
        });
    });
}

void Game::downRed_4(float t) {
    Node* p0 = kickerPart("p0");
    if (!p0) return;
    p0->setActive(true);
    if (Node* cloth = p0->child(0)) engine().tweens().scaleY(cloth, 22, t)->setEase(Ease::OutElastic);
    if (Node* rod = p0->child(1)) engine().tweens().moveY(rod, -1.3f, t)->setEase(Ease::OutElastic);
}

// Leaving the game for more than a minute beats the kicker; coming back sooner
// only lets him go on counting.
void kickerFocus(bool focused) {
    Game& game = *Game::game;
    if (Game::levelNo != 4 || game.t_l4 == 0 || Game::state != Game::States::playing) return;
    Node* m1 = kickerPart("m1");
    if (!focused) {
        show(m1, false);
        return stopCounting();
    }
    // The time runs from the start of the count, not from the moment of leaving: with a start at
    // 100, coming back at 160 resumes the count and at 161 it is won.
    if (Game::getSecond() - game.t_l4 <= kCountFrom) {
        show(m1, true);
        return game.startTimeCount_l4(1);
    }
    if (Text* t = display()) t->text.assign(1, '0');
    show(m1, false);
    show(Tool::getLevel_tr("m2"), true);
    show(kickerPart("tor"), false);
    show(kickerPart("win"), true);
    show(kickerPart("p2"), false);
    stopCounting();
}

}  // namespace tv
