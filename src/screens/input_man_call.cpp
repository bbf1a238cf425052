#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "screens/dialog_common.h"
#include "screens/gui.h"

namespace tv {

namespace {

// The drive: the road and its crowd pass the car until the wall at its end.
constexpr float kDriveToX = -2950;  // design px below the scene: x = -29.5 with the scene at the origin
constexpr float kDriveTime = 11;
constexpr float kHeadFlight = 0.7f;
constexpr Vec3 kHeadLands{-2, -2, 0};
constexpr float kSlideStopsAfter = 0.3f;

// The call and answer between the crowd and the man in the car.
constexpr int kCalls = 3;
constexpr float kFirstCall = 1;
constexpr float kFrameTime = 1;
constexpr float kAnswerAfter = 1.5f;
constexpr float kSaidFor = 1;
constexpr float kNextCall = 1;

// The closing card after the crash.
constexpr float kCardAfter = 2;
constexpr float kLineFade = 1.5f;
constexpr float kCardFade = 1;
constexpr float kTextAfter = 5;
constexpr float kTextFade = 1;
constexpr float kBeepAfter = 1;
constexpr float kOverAfter = 2;
constexpr float kOverFor = 2;
constexpr float kAskAfter = 2.2f;
constexpr float kContinueFor = 3;

void show(const NodeRef& n, bool b) {
    if (Node* p = n.get()) p->setActive(b);
}

// After the questions: the continue screen for a moment, then the start screen,
// whose "play" now opens the continue screen.
void endScene(NodeRef ok) {
    show(ok, false);
    if (!Gui::own) return;
    Gui::own->showContinus();
    Tool::recordWithLevel("contin_-1", 1, -2);
    Tool::record("start_type", 8);
    Game::delay_do(
        [] {
            if (!Gui::own) return;
            Gui::own->hideContinus();
            Gui::own->showStart();
        },
        kContinueFor);
}

void askPanel(NodeRef ok, NodeRef ask) {
    show(ask, true);
    Node* text = ask ? ask->findChild("text") : nullptr;
    Game::delay_do([ok] { endScene(ok); }, text ? Game::getText_time(text) : 0);
}

void closingCard(NodeRef ok) {
    Node* scene = ok.get();
    Node* bc1 = scene ? scene->findChild("bc1") : nullptr;
    if (!bc1) return;
    Node* text0 = bc1->findChild("text0");
    const NodeRef card(bc1), text(text0), over(bc1->findChild("over")), ask(scene->findChild("ask"));
    TweenEngine& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq->setTarget(scene);
    seq->appendInterval(kCardAfter);
    seq->appendCallback([ok, card] {
        show(card, true);
        Tool::showBc_line("=", kLineFade);
        // The card stays above the backdrop that has just come to the front.
        if (Node* s = ok.get()) s->setAsLastSibling();
        Tool::setA(card.get(), 0);
        engine().tweens().fade(card.get(), 1, kCardFade)->onComplete([] { playClip("didi"); });
    });
    seq->appendInterval(kTextAfter);
    seq->appendCallback([text] { Tool::fadeShow(text.get(), kTextFade); });
    seq->appendInterval(text0 ? Game::getText_time(text0) : 0);
    seq->appendCallback([text] { show(text, false); });
    seq->appendInterval(kBeepAfter);
    seq->appendCallback([] { playClip("di_"); });
    seq->appendInterval(kOverAfter);
    seq->appendCallback([over, text] {
        show(over, true);
        show(text, false);
    });
    seq->appendInterval(kOverFor);
    seq->appendCallback([over] { show(over, false); });
    seq->appendInterval(kAskAfter);
    seq->appendCallback([ok, ask] { askPanel(ok, ask); });
}

// The road ends in a wall: the car stops dead and its driver loses his head.
void crash(NodeRef ok) {
    Node* scene = ok.get();
    if (!scene) return;
    if (Node* mask = scene->find("car/mask")) mask->setActive(false);
    TweenEngine& tweens = engine().tweens();
    if (Node* head = scene->find("car/man/0/head")) {
        tweens.rotate(head, {0, 0, 360}, kHeadFlight, RotateMode::FastBeyond360);
        tweens.localMove(head, kHeadLands, kHeadFlight)->onComplete([ok] { closingCard(ok); });
    }
    playClip("collide0");
    Game::delay_do(
        [car = NodeRef(scene->findChild("car"))] {
            if (Animator* slide = car ? car->get<Animator>() : nullptr) slide->enabled = false;
            playClip("cry");
        },
        kSlideStopsAfter);
}

}  // namespace

Routine InputManager::manCall() {
    Node* scene = Tool::loadTr("manOk1", 'c', true);
    if (!scene) co_return;
    Tool::toCam(scene);
    Tool::addBt_act(scene->find("ask/ask0"));
    const NodeRef ok(scene);
    if (Node* road = scene->findChild("g0"))
        engine().tweens().localMoveX(road, kDriveToX, kDriveTime)->setEase(Ease::Linear).onComplete([ok] {
            crash(ok);
        });
    const NodeRef crowd(scene->find("g0/man")), said(scene->find("car/said")), man0(scene->find("car/man"));
    co_await wait(kFirstCall);
    for (int call = 0; call < kCalls && ok; ++call) {
        if (call > 0) co_await wait(kNextCall);
        Tool::runFrame(crowd.get(), kFrameTime);
        playClip("all_call");
        co_await wait(kAnswerAfter);
        show(said, true);
        Tool::runFrame(man0.get(), kFrameTime);
        co_await wait(kSaidFor);
        show(said, false);
    }
}

}  // namespace tv
