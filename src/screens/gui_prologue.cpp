/*
 * Tells the intro card of the prologue and supplies two steps that its fight scenes share.
 * showFlash either goes straight to the start screen or resets the early progress and plays the
 * card on one timeline, which ends by changing the screen to showFlash1. The fight scenes then use
 * downMans to land their two men and showFightBt to offer the buttons.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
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

constexpr float kManLift = 6.5f;
constexpr float kManDropTime = 0.3f;
constexpr float kMan1DropDelay = 0.25f;
constexpr float kMan0DropDelay = 0.5f;
constexpr int kFightButtons = 3;
constexpr Color kLabelUsable{0, 0, 0, 1};
constexpr Color kImageUsable{1, 1, 1, 1};
constexpr Color kUnusable{1, 0, 0, 0.2f};

// The intro card: its headline, then a typed line, then the hero steps in.
constexpr float kHeadlineFade = 1;
constexpr float kHeadlineStay = 4;
constexpr float kStoryStay = 4;
constexpr float kCardLineFade = 0.3f;
constexpr float kCardFade = 0.5f;
constexpr float kHeroIn = 2;
constexpr float kHeroX = -1.3f;
constexpr float kRivalPause = 0.5f;
constexpr float kRivalAlpha = 0.6f;
constexpr float kRivalFade = 1;
constexpr float kSpeechStay = 3;

void paint(Node* node, Color c) {
    if (Graphic* g = node ? node->get<Graphic>() : nullptr) g->color = c;
}

void dropMan(Node* man, float delay) {
    if (!man) return;
    Vec3 p = man->position();
    p.y += kManLift;
    man->setPosition(p);
    engine()
        .tweens()
        .moveY(man, -kManLift, kManDropTime)
        ->setRelative()
        .setEase(Ease::InQuad)
        .setDelay(delay)
        .onComplete([] { prologue::play("fall"); });
}

// One fight button: usable ones bounce in black on white, the others sit in
// pale red and take no taps. The icon (child 0) follows the face, so a button
// that takes no taps looks it.
void showFightButton(Node* bt, bool usable) {
    Tool::addBt_act(bt);
    Node* label = bt->child(1);
    if (usable) {
        Tool::bound_an(bt);
        paint(label, kLabelUsable);
        paint(bt, kImageUsable);
        paint(bt->child(0), kImageUsable);
    } else {
        paint(label, kUnusable);
        paint(bt, kUnusable);
        paint(bt->child(0), kUnusable);
    }
    // Set both ways, so a button that was locked on an earlier call opens up again.
    if (Button* b = bt->get<Button>()) b->interactable = usable;
}

}  // namespace

void Gui::showFlash() {
    if (Tool::hasRecord("flash0")) {
        showStart();
        return;
    }
    // A new telling starts from nothing: the records of levels -1 and 0 go, and the player gets a
    // new number, which downMans shows later.
    Tool::clearLevelRms(-1);
    Tool::clearLevelRms(0);
    Game::levelNo = -1;
    Tool::newPlayerNo();
    Node* flash = Tool::loadTr("flash0", 'c', true);
    if (!flash) {
        // Without its scenes the prologue cannot be told; the game still opens.
        showStart();
        return;
    }
    // Its buttons would take the taps meant for the story.
    Tool::enableObj("start", false);
    prologue::backdrop(flash, "o");
    Node* bc = part(flash, "bc");
    Node* img0 = part(flash, "img0");
    Node* img1 = part(flash, "img1");
    Node* headline = bc ? bc->child(0) : nullptr;
    Node* story = bc ? bc->child(1) : nullptr;

    TweenEngine& tweens = engine().tweens();
    const NodeRef scene(flash);
    // With all parts present the story line starts at 6 s (1 + 4 + 1), the card is gone at 10.8 s,
    // the hero stands at 12.8 s, the speech starts at 14.3 s and the screen changes at 17.3 s. A
    // missing part drops only its own tween, and the pauses stay.
    auto seq = prologue::timeline(flash);
    if (headline) seq->append(tweens.fade(headline, 1, kHeadlineFade));
    seq->appendInterval(kHeadlineStay);
    if (headline) seq->append(tweens.fade(headline, 0, kHeadlineFade));
    // The callbacks hold a NodeRef and ask it again when they run, because the node may be gone
    // seconds after the timeline was built.
    seq->appendCallback([ref = NodeRef(story)] {
        if (Node* s = ref.get(); s && Game::game) Game::game->showText(s, true, nullptr);
    });
    seq->appendInterval(kStoryStay);
    seq->appendCallback([] { Tool::hideBc_line(kCardLineFade); });
    if (story) seq->append(tweens.fade(story, 0, kCardLineFade));
    if (bc) seq->append(tweens.fade(bc, 0, kCardFade));
    if (img0) {
        seq->append(tweens.fade(img0, 1, kHeroIn));
        // Joined, not appended: the hero slides in during the same 2 s in which he fades in.
        seq->join(tweens.moveX(img0, kHeroX, kHeroIn)->setEase(Ease::OutBack));
    }
    seq->appendInterval(kRivalPause);
    if (img1) seq->append(tweens.fade(img1, kRivalAlpha, kRivalFade));
    seq->appendCallback([scene] {
        if (Node* f = scene.get(); f && Game::game) Game::game->showSaid(f->findChild("lau0_0"), true);
    });
    seq->appendInterval(kSpeechStay);
    seq->appendCallback([scene] {
        if (!Game::game) return;
        // The card is removed inside the callback, just before the first fight scene is loaded, so
        // it stays up until the screen change gets there.
        Game::game->changeScreen([scene] {
            Tool::reName_removed(scene.get(), true);
            if (Gui::own) Gui::own->showFlash1();
        });
    });
}

void Gui::downMans(Node* flash) {
    Node* man0 = part(flash, "man0");
    Node* man1 = part(flash, "man1");
    if (Node* number = man0 ? man0->child(0) : nullptr)
        if (Text* t = number->get<Text>()) {
            t->key.clear();
            t->text = std::to_string(Tool::getPlayerNo());
        }
    dropMan(man1, kMan1DropDelay);
    dropMan(man0, kMan0DropDelay);
}

void Gui::showFightBt(int no) {
    logger().log("show fight bt");
    Node* bts = part(Tool::getFlash_tr(), "bts");
    if (!bts) return;
    bts->setActive(true);
    // Buttons 0 to `no` are usable: 0 opens the first alone, 1 the first two, 2 all three.
    for (int i = 0; i < kFightButtons && i < static_cast<int>(bts->childCount()); ++i)
        showFightButton(bts->child(i), i <= no);
    // Button 0 is usable for every `no` from 0 up, so the focus falls on one that takes taps.
    Tool::toFocus(bts->child(0));
    prologue::play("pu");
    logger().log("show fight bts");
}

}  // namespace tv
