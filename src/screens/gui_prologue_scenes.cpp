/*
 * Plays the three fight scenes of the prologue. Each opens a fresh scene, waits 2 s while the men
 * land, lets them talk and ends in showFightBt with one more usable button than the scene before.
 * The first two put a power-up between talk and buttons. The second and third skip talk and
 * power-up when their opening line has been said before.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_speech_numbers.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "screens/prologue_parts.h"

namespace tv {

namespace {

using prologue::part;

constexpr float kBirdFlight = 20;
constexpr float kBirdX1 = -7;
constexpr float kBirdX2 = -18;
constexpr float kTalkAfter = 2;
constexpr int kBubblesBeforeReply = 3;
constexpr float kReplyEarly = 0.5f;
constexpr float kPowerUpVolume = 0.3f;
constexpr float kFireRise = 0.6f;
constexpr float kAfterPowerUp = 2;
constexpr float kFirstBirdPause = 2;
constexpr float kBirdPause = 1;
constexpr const char* kFullPower = "111111111111";

// A fresh copy of a fight scene with its men landing and its bird on the way.
Node* openScene(const std::string& name, float birdX) {
    Node* flash = Tool::loadTr(name, 'c', true);
    if (!flash) return nullptr;
    flash->setAsLastSibling();
    // Restart sends the bird back to its starting point after each 20 s flight, so it crosses
    // again and again in the same direction.
    if (Node* bird = part(flash, "bird"))
        engine().tweens().moveX(bird, birdX, kBirdFlight)->setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
    Gui::own->downMans(flash);
    return flash;
}

// Without a game the talk counts as 0 s long and the timelines move straight on.
float saidTime(Node* lau, int len) { return Game::game ? Game::game->getSaidTime(lau, len) : 0; }

void speak(Node* lau) {
    if (Game::game) Game::game->showSaid(lau, false);
}

// The player's man opens with his number.
void prefixPlayerNo(Node* lau) {
    Node* bubble = lau ? lau->child(0) : nullptr;
    Node* text = bubble ? bubble->child(1) : nullptr;
    Text* t = text ? text->get<Text>() : nullptr;
    if (!t) return;
    // The shown text has to be read before the key and the text are overwritten. Number 12 and a
    // line "Hi" give "12Hi". Both callers do this before speak, so the line appears with its
    // number.
    const std::string shown = Game::getText_con(text);
    t->key.clear();
    t->text = std::to_string(Tool::getPlayerNo()) + shown;
}

void fillMeter(Node* meter) {
    if (!meter) return;
    meter->setActive(true);
    Node* digits = meter->child(0);
    if (Text* t = digits ? digits->get<Text>() : nullptr) {
        t->key.clear();
        t->text = kFullPower;
    }
}

// The banner, then the fire rises into the meter `rec`, which fills; then the
// bird and the fight buttons.
void powerUp(Node* flash, const std::string& info, const std::string& rec, float birdPause, int buttons) {
    // The fire and the meter `rec` must both be in the scene, as nothing is scheduled without
    // them, the buttons included. Once the banner's time is over, the fire rises for 0.6 s, 2 s
    // pass, the bird sounds, and the buttons follow after birdPause: 4.6 s in all for the first
    // scene, 3.6 s for the second.
    if (!Game::game) return;
    Game::game->showGameInfo(info, 0);
    Node* fire = part(flash, "fire");
    Node* meter = part(flash, rec);
    if (!fire || !meter) return;
    auto seq = prologue::timeline(flash);
    seq->appendInterval(Game::gameInfo_time);
    seq->appendCallback([flash = NodeRef(flash)] {
        prologue::play("powerUp", kPowerUpVolume);
        for (const char* name : {"fire", "rec0", "rec1"})
            if (Node* n = part(flash.get(), name)) n->setActive(true);
    });
    // The meter's height is read now, while the timeline is being built, so the fire heads for
    // where the meter stands at this moment.
    seq->append(engine().tweens().moveY(fire, meter->position().y, kFireRise)->setEase(Ease::InSine));
    seq->appendCallback([fire = NodeRef(fire), meter = NodeRef(meter)] {
        if (Node* f = fire.get()) f->setActive(false);
        fillMeter(meter.get());
    });
    seq->appendInterval(kAfterPowerUp);
    seq->appendCallback([] { prologue::play("bird", 0.5f, 1); });
    seq->appendInterval(birdPause);
    seq->appendCallback([buttons] {
        if (Gui::own) Gui::own->showFightBt(buttons);
    });
}

}  // namespace

void Gui::showFlash1() {
    Node* flash = openScene("flash1", kBirdX1);
    if (!flash) return;
    auto seq = prologue::timeline(flash);
    seq->appendInterval(kTalkAfter);
    seq->appendCallback([scene = NodeRef(flash)] {
        Node* f = scene.get();
        Node* lau = part(f, "lau1_0");
        speak(lau);
        const float t = saidTime(lau, -1);
        logger().log("lau time=" + secondsText(t));
        // A timeline of its own, because the length of the speech is asked for only when the
        // speech starts.
        auto after = prologue::timeline(f);
        after->appendInterval(t);
        after->appendCallback([scene] { powerUp(scene.get(), "g_info0", "rec0", kFirstBirdPause, 0); });
    });
}

void Gui::showFlash1_1() {
    Node* flash = openScene("flash1_1", kBirdX2);
    if (!flash) return;
    auto seq = prologue::timeline(flash);
    seq->appendInterval(kTalkAfter);
    seq->appendCallback([scene = NodeRef(flash)] {
        Node* f = scene.get();
        if (Game::game && Game::game->hasSaid("lau1_01")) {
            // Told again: the power-up is skipped, its meters stay full.
            fillMeter(part(f, "rec0"));
            fillMeter(part(f, "rec1"));
            if (Gui::own) Gui::own->showFightBt(1);
            return;
        }
        Node* lau = part(f, "lau1_01");
        prefixPlayerNo(lau);
        speak(lau);
        auto talk = prologue::timeline(f);
        // Both times count from the start of the talk, not from each other. If three bubbles take
        // 4 s and the whole speech 9 s, the reply starts at 3.5 s, over the end of the third
        // bubble, and the power-up at 9 s. The reply's own length is not waited for.
        talk->insertCallback(saidTime(lau, kBubblesBeforeReply) - kReplyEarly,
                             [scene] { speak(part(scene.get(), "lau2_01")); });
        talk->insertCallback(saidTime(lau, -1), [scene] { powerUp(scene.get(), "g_info1", "rec1", kBirdPause, 1); });
    });
}

void Gui::showFlash1_2() {
    Node* flash = openScene("flash1_2", kBirdX2);
    if (!flash) return;
    auto seq = prologue::timeline(flash);
    seq->appendInterval(kTalkAfter);
    seq->appendCallback([scene = NodeRef(flash)] {
        Node* f = scene.get();
        if (Game::game && Game::game->hasSaid("lau1_02")) {
            if (Gui::own) Gui::own->showFightBt(2);
            return;
        }
        Node* lau = part(f, "lau1_02");
        prefixPlayerNo(lau);
        speak(lau);
        auto talk = prologue::timeline(f);
        // Here the reply has the last word: the bird and the buttons wait for its full length, not
        // for the end of the opening speech.
        talk->insertCallback(saidTime(lau, kBubblesBeforeReply) - kReplyEarly, [scene] {
            Node* reply = part(scene.get(), "lau2_02");
            speak(reply);
            auto then = prologue::timeline(scene.get());
            then->appendInterval(saidTime(reply, -1));
            then->appendCallback([] { prologue::play("bird", 0.5f, 1); });
            then->appendInterval(kBirdPause);
            then->appendCallback([] {
                if (Gui::own) Gui::own->showFightBt(2);
            });
        });
    });
}

}  // namespace tv
