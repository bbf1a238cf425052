/*
 * The slap game's routine and the choice of button on the end screen. loadHit() loads the scene,
 * gathers its parts into a shared HitScene, then loops: read the left and right input, feed it to
 * HitGame::step(), and let showStep() turn the result into swings, texts and endings. The rules
 * live in s->game; the code here reads input and shows outcomes. Tween and delay callbacks run
 * beside the loop, so they hold either the shared scene or a NodeRef.
 */
#include <memory>
#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "screens/gui.h"
#include "screens/hit_scene.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr Color kGrey{0.7f, 0.7f, 0.7f, 1};
constexpr Color kBlack{0, 0, 0, 1};
// The end count from which the end screen offers the slap game.
constexpr int kSlapGameDeaths = 20;

struct Halves {
    bool left = false;
    bool right = false;
};

// Desktop: an arrow key pressed in this frame. Phone: the first finger down, by
// the half of the screen it is on, in every step it stays down.
Halves readHalves() {
    // A desktop player can report both halves in one frame; a phone reports one at most, from the
    // first located finger. On a screen 1000 wide, x = 499 is left and x = 500 is right.
    Input& input = engine().input();
    if (Game::isPc) return {input.keyPressed("left"), input.keyPressed("right")};
    for (const HeldPointer& p : input.heldPointers()) {
        if (!p.located) continue;
        const bool left = p.position.x < InputManager::screen_width / 2;
        return {left, !left};
    }
    return {};
}

void paint(const NodeRef& ref, Color c) {
    if (Node* n = ref.get())
        if (auto* g = n->get<Graphic>()) g->color = c;
}

void show(const NodeRef& ref, bool on) {
    if (Node* n = ref.get()) n->setActive(on);
}

// Sends the hand to where the target stands now and calls landed on arrival. The callback keeps a
// share of s, so the state outlives the routine if that ends first. With either node gone there is
// no swing and landed is not called.
void swingHand(const HitScenePtr& s, void (*landed)(const HitScenePtr&)) {
    Node* hand = s->hand.get();
    Node* me = s->me.get();
    if (!hand || !me) return;
    engine().tweens().move(hand, me->position(), s->game.hand_t)->onComplete([s, landed] { landed(s); });
}

void swingFromLeft(const HitScenePtr& s) {
    if (Node* hand = s->hand.get()) {
        hand->localPosition = s->left_pt;
        hand->localScale = {1, 1, hand->localScale.z};
    }
    paint(s->bc, kGrey);
    swingHand(s, slapFromLeft);
}

// Unlike the left swing, this one sets neither place nor scale: the hand starts from wherever it
// is.
void swingFromRight(const HitScenePtr& s) {
    paint(s->bc, kBlack);
    swingHand(s, slapFromRight);
}

void timeUp(const HitScenePtr& s) {
    show(s->comment, false);
    show(s->hit_back, false);
    if (Node* r = s->remark()) r->setActive(false);
    if (Node* b = s->bubble()) b->setActive(true);
    if (Sound::own) Sound::own->soundAt("proud", 0.5f, 1, true);
    // The lock below lasts the same 3 s as this delay, so the player can press nothing until the
    // end screen replaces the scene. The callback needs just the scene's node, so it does not hold
    // the whole state.
    Game::delay_do(
        [hit = s->hit] {
            if (Node* h = hit.get()) engine().scene().destroy(h);
            if (Gui::own) Gui::own->showEndInfo();
        },
        3);
    InputManager::lockScreen(3, true);
}

void won(const HitScenePtr& s) {
    show(s->comment, false);
    show(s->hit_back, false);
    // Covers the 0.3 s pause before knockOut() and leaves 4.2 s for what follows it.
    InputManager::lockScreen(4.5f, true);
    Game::delay_do([s] { knockOut(s); }, 0.3f);
}

// Shows what one step did; false once the game is over for the routine.
bool showStep(const HitScenePtr& s, const HitGame::Step& step) {
    using Slap = HitGame::Slap;
    // The slap comes first, so it is still shown in a step that also ends the game. Time running
    // out is tested before the win and takes precedence if a step reports both.
    if (step.slap == Slap::fromLeft) swingFromLeft(s);
    if (step.slap == Slap::fromRight) swingFromRight(s);
    if (step.firstCount) {
        show(s->time, true);
        if (Node* r = s->remark()) r->setActive(true);
    }
    if (step.shown)
        if (Node* t = s->time.get())
            if (auto* text = t->get<Text>()) text->text = std::to_string(*step.shown);
    if (step.timeUp) {
        timeUp(s);
        return false;
    }
    if (step.won) won(s);
    // A win also returns true: the routine keeps running until the scene's node is gone.
    return true;
}

// Takes the copy's parts; null when one is missing.
HitScenePtr takeParts(Node& hit) {
    auto s = std::make_shared<HitScene>(engine().random().range(100, 102));
    s->hit = NodeRef(&hit);
    // Pairs a child's name with the HitScene member that holds it, so a new part takes one more
    // row and the loop below fills and checks it.
    struct Part {
        const char* name;
        NodeRef HitScene::*ref;
    };
    constexpr Part kParts[]{
        {"time", &HitScene::time}, {"hit_back", &HitScene::hit_back}, {"comment", &HitScene::comment},
        {"said", &HitScene::said}, {"hand", &HitScene::hand},         {"me", &HitScene::me},
        {"bc", &HitScene::bc},
    };
    for (const Part& part : kParts) {
        Node* n = hit.findChild(part.name);
        if (!n) {
            logger().error(std::string("err:hit has no ") + part.name);
            return nullptr;
        }
        (*s).*part.ref = NodeRef(n);
    }
    // Checked once here, after the loop has filled said; the bubble must also have a first child.
    if (!s->remark() || !s->bubble() || !s->bubble()->child(0)) {
        logger().error("err:hit/said needs a remark and a bubble with a text");
        return nullptr;
    }
    return s;
}

}  // namespace

void GameEvent::setEndBt0() {
    Node* bts = Tool::getCavTr("end/hit_bts");
    if (!bts) {
        logger().error("err:no end/hit_bts");
        return;
    }
    // All three are hidden first, since the one shown last time may still be on.
    for (std::size_t i = 0; i < 3; ++i)
        if (Node* bt = bts->child(i)) bt->setActive(false);
    // With me at 2, child 2 is shown and 1 is stored; the next end screen stores 0, and the one
    // after falls back to the death count: 19 deaths show child 0, 20 show child 1. Each call
    // spends one, so call it once per opening.
    const int me = Tool::getRecord("me", 0);
    Node* shown = nullptr;
    // A count below zero is spent as well as zero.
    if (me <= 0) {
        shown = bts->child(Tool::getRecord("dieNo", 0) >= kSlapGameDeaths ? 1 : 0);
    } else {
        shown = bts->child(2);
        Tool::record("me", me - 1);
    }
    if (shown) shown->setActive(true);
}

Routine GameEvent::loadHit() {
    logger().log("load hit");
    Node* hit = Tool::loadTr("hit", 'c', true);
    if (!hit) co_return;
    Tool::toCam(hit);
    const HitScenePtr s = takeParts(*hit);
    if (!s) co_return;
    Tool::addBt_act(s->hit_back.get());
    Tool::addBt_act(s->comment.get());
    if (Game::isPc)
        if (Node* tip = hit->findChild("tip"))
            if (auto* text = tip->get<Text>()) engine().localization().bind(*text, "hit_tip_pc");
    // The right-hand start mirrors the authored one across the parent's origin: x = -3 gives x =
    // 3, with y and z unchanged.
    const Vec3 start = s->hand->localPosition;
    s->left_pt = start;
    s->right_pt = {-start.x, start.y, start.z};
    logger().log("palm_no=" + std::to_string(s->game.palm_no));
    co_await wait(0.5f);
    // The reference turns false once the scene is destroyed, which ends the routine. While
    // open_input is off the loop idles at the same pace without stepping the game.
    while (s->hit) {
        if (s->game.open_input) {
            const Halves in = readHalves();
            if (!showStep(s, s->game.step(in.left, in.right))) co_return;
        }
        co_await wait(s->game.frame_t);
    }
}

}  // namespace tv
