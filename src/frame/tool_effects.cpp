/*
 * Fades, flashes and small looping or two-frame animations, built on the engine's tweens and the
 * game's delayed calls. The functions return at once and the effect runs on afterwards, so
 * callbacks hold a NodeRef and check it, because the node may be gone by then. Opacity lives in a
 * node's Graphic; a node without one is skipped when alpha is set directly.
 */
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

constexpr float kFlashFadeTime = 0.5f;
constexpr float kBcLineAlpha = 100.0f / 255.0f;

void setAlpha(Node* node, float a) {
    if (Graphic* g = node ? node->get<Graphic>() : nullptr) g->color.a = a;
}

// Flips the sign of x and sets y and z to 1, so any other vertical scale is lost.
void mirror(Node* tr) { tr->localScale = {-tr->localScale.x, 1, 1}; }

}  // namespace

void Tool::fadeUi(Node* par, float aph, float t, bool) {
    if (!par) return;
    par->visit([&](Node& n) {
        // Inactive nodes are passed over, so a hidden part of the panel keeps its opacity for when
        // it is shown.
        if (n.activeInHierarchy() && n.get<Graphic>()) engine().tweens().fade(&n, aph, t);
    });
    // A panel faded to exactly 0 is also switched off when the fade ends; any other target leaves
    // it active.
    if (aph == 0) hideAfter(par, t);
    InputManager::lockScreen(t, true);
}

void Tool::setA(Node* tr, float a) { setAlpha(tr, a); }

void Tool::fadeShow(Node* tr, float t) {
    if (!tr) return;
    tr->setActive(true);
    // The fade must start from invisible, whatever opacity the node had before.
    setAlpha(tr, 0);
    engine().tweens().fade(tr, 1, t);
}

void Tool::flashGraphic(Node* tr, float show_time) {
    if (!tr) return;
    TweenEngine& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq->append(tweens.fade(tr, 1, kFlashFadeTime));
    // The steps run one after another: a show_time of 2 takes 0.5 + 2 + 0.5 = 3 seconds in all.
    seq->appendInterval(show_time);
    seq->append(tweens.fade(tr, 0, kFlashFadeTime));
}

void Tool::flashName(Node* tr, float de) {
    if (!tr) return;
    // The name is read before spend changes it: "gun" becomes "gun_" for de seconds and then "gun"
    // again.
    const std::string name = tr->name();
    spend(tr);
    Game::delay_do(
        [ref = NodeRef(tr), name] {
            if (Node* n = ref.get()) n->setName(name);
        },
        de);
}

void Tool::bound_an(Node* tr) {
    if (!tr) return;
    TweenEngine& tweens = engine().tweens();
    const float z = tr->localScale.z;
    auto seq = tweens.sequence();
    seq->append(tweens.scale(tr, {1.1f, 1.1f, z}, 0.2f));
    // Settles at 1 by 1 whatever the scale was before; z alone is carried over.
    seq->append(tweens.scale(tr, {1, 1, z}, 0.5f)->setEase(Ease::OutElastic));
}

void Tool::repeatMove(Node* tr, float dis, float t) {
    if (!tr) return;
    tr->setActive(true);
    TweenEngine& tweens = engine().tweens();
    const NodeRef ref(tr);
    auto turn = [ref] {
        if (Node* n = ref.get()) mirror(n);
    };
    auto seq = tweens.sequence();
    // The two moves are relative and cancel out: with dis 3 the node goes 3 along x, turns, comes
    // back 3 and turns again. Each loop therefore begins at the same place and facing the same
    // way.
    seq->append(tweens.moveX(tr, dis, t)->setRelative());
    seq->appendCallback(turn);
    seq->append(tweens.moveX(tr, -dis, t)->setRelative());
    seq->appendCallback(turn);
    seq->setLoops(-1, LoopType::Restart);
}

void Tool::setFrame(Node* tr, int index) {
    if (!tr) return;
    // Children past the first two are left alone, and an index other than 0 or 1 hides both
    // frames.
    for (int i = 0; i < 2 && i < static_cast<int>(tr->childCount()); ++i) tr->child(i)->setActive(i == index);
}

void Tool::runFrame(Node* tr, float t) {
    if (!tr) return;
    setFrame(tr, 1);
    // setFrame accepts null, so a node removed within t needs no check here.
    Game::delay_do([ref = NodeRef(tr)] { setFrame(ref.get(), 0); }, t);
}

void Tool::showBc_line(const std::string& sign, float fade_time) {
    Node* line = getCavTr("bc_line");
    if (!line) return;
    line->setAsLastSibling();
    toCam(line);
    for (const auto& c : line->children()) {
        // At most the children named sign stay on; the others are switched off, so changing the
        // sign replaces the line.
        const bool shown = c->name() == sign;
        c->setActive(shown);
        if (!shown) continue;
        // A fading hide still running would switch the line off again.
        engine().tweens().kill(c.get());
        if (fade_time <= 0) continue;
        setAlpha(c.get(), 0);
        engine().tweens().fade(c.get(), kBcLineAlpha, fade_time);
    }
}

void Tool::hideBc_line(float fade_time) {
    logger().log("hide bc line");
    Node* line = getCavTr("bc_line");
    if (!line) return;
    for (const auto& c : line->children()) {
        if (!c->activeSelf()) continue;
        if (fade_time <= 0) {
            c->setActive(false);
            continue;
        }
        // The line gets its own opacity back once hidden, so that a later show
        // without a fade is not invisible.
        const auto* graphic = c->get<Graphic>();
        // Read before the fade starts, since by its end the alpha is 0.
        const float own = graphic ? graphic->color.a : kBcLineAlpha;
        engine().tweens().fade(c.get(), 0, fade_time)->onComplete([ref = NodeRef(c.get()), own] {
            if (Node* n = ref.get()) {
                n->setActive(false);
                setAlpha(n, own);
            }
        });
    }
}

}  // namespace tv
