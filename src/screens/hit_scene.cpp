/*
 * Shows the outcome of the slap game. Each slap plays a sound, changes the remark and turns the
 * figure and hand for the next one. The knock-out is a chain in which each tween's end starts the
 * next part: the figure flies to a screen edge, curses, sinks, and gives way to the end-info
 * screen.
 */
#include "screens/hit_scene.h"

#include <array>
#include <string>
#include <string_view>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "services/sound.h"

namespace tv {

namespace {

// What the figure says when it flies off: unprintable.
constexpr std::array<std::string_view, 4> kCurses{"!@#$%^&&*", "***@@##&&", "~(*&%$#@!", "^&*()_+%$"};

// Slaps come faster than one clip lasts: each takes the first free source of the
// three, and none is cut short.
void slapSound() {
    // A source that is still playing is passed over; if all three are busy, this slap makes no
    // sound.
    if (!Sound::own) return;
    for (int source = 0; source < 3; ++source)
        if (Sound::own->soundAt("pa", 0.5f, source, false)) return;
}

void nextRemark(HitScene& s) {
    if (Node* r = s.remark())
        if (auto* text = r->get<Text>()) engine().localization().bind(*text, "lau" + std::to_string(s.game.lau_id));
    // Wraps round: with lau_len 4 the remarks run 0, 1, 2, 3 and then 0 again.
    s.game.lau_id = (s.game.lau_id + 1) % s.game.lau_len;
}

void face(const NodeRef& ref, float x) {
    if (Node* n = ref.get()) n->localScale = {x, 1, n->localScale.z};
}

void sinkAway(const HitScenePtr& s) {
    if (Node* h = s->hit.get()) engine().scene().destroy(h);
    if (GameEvent::instance) engine().routines().stop(GameEvent::instance->node(), "loadHit");
    Tool::record("me", 10);
    if (Gui::own) Gui::own->showEndInfo();
}

void landOffScreen(const HitScenePtr& s) {
    Node* me = s->me.get();
    Node* bubble = s->bubble();
    if (!me || !bubble) return;
    if (Sound::own) Sound::own->soundAt("hit", 0.5f, 0, true);
    const int dir = s->game.dir;
    bubble->setActive(true);
    if (auto* text = bubble->child(0)->get<Text>()) {
        text->key.clear();
        text->text = std::string(kCurses[static_cast<std::size_t>(engine().random().range(0, 4))]);
    }
    const Vec3 at = me->position();
    // The bubble goes on the inner side of the figure. At the right edge (dir 1) it sits 2.5 to
    // the left with its tail mirrored, at the left edge 2.5 to the right.
    bubble->setPosition({at.x - 2.5f * dir, at.y + 1.5f, bubble->position().z});
    if (dir > 0)
        if (Node* tail = bubble->child(1)) tail->localScale.x = -1;
    // The bubble goes after 1 s, halfway through the 2 s sinking.
    Game::delay_do(
        [ref = NodeRef(bubble)] {
            if (Node* b = ref.get()) b->setActive(false);
        },
        1);
    engine().tweens().moveY(me, -3, 2)->setRelative().setEase(Ease::InSine).onComplete([s] { sinkAway(s); });
}

}  // namespace

Node* HitScene::remark() const {
    Node* s = said.get();
    return s ? s->child(0) : nullptr;
}

Node* HitScene::bubble() const {
    Node* s = said.get();
    return s ? s->child(1) : nullptr;
}

void slapFromLeft(const HitScenePtr& s) {
    slapSound();
    nextRemark(*s);
    // The winning slap is already counted here, so the pose stays as it is and the hand does not
    // move across for another slap.
    if (s->game.reachedPalmNo()) return;
    face(s->me, -1);
    face(s->hand, -1);
    if (Node* hand = s->hand.get()) hand->localPosition = s->right_pt;
}

void slapFromRight(const HitScenePtr& s) {
    slapSound();
    nextRemark(*s);
    if (s->game.reachedPalmNo()) return;
    face(s->me, 1);
    face(s->hand, 1);
    if (Node* hand = s->hand.get()) hand->localPosition = s->left_pt;
}

void knockOut(const HitScenePtr& s) {
    Node* me = s->me.get();
    Node* hand = s->hand.get();
    if (!me || !hand) return;
    const ViewMapping view = engine().view();
    const float left_x = view.camera.x - view.halfWidth();
    const float right_x = view.camera.x + view.halfWidth();
    TweenEngine& tweens = engine().tweens();
    if (Sound::own) Sound::own->soundAt("a-", 1, 0, true);
    tweens.fade(hand, 0, 1);
    // The last slap has already flipped dir. One from the left leaves -1, which sends the figure
    // to the left edge with two full turns of +720 degrees; one from the right does the reverse.
    const int dir = s->game.dir;
    tweens.rotate(me, {0, 0, dir * -720.0f}, 1, RotateMode::FastBeyond360);
    tweens.moveX(me, dir == -1 ? left_x : right_x, 1)->onComplete([s] { landOffScreen(s); });
}

}  // namespace tv
