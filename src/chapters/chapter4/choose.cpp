/*
 * Runs the choice screen: one of three answers is picked in "choose0", then confirmed or taken
 * back in "choose1". loadChoose_4 loads the screen, wires its buttons and fades it in, and the
 * answers grow only when the fade is complete. The listeners share the screen as a NodeRef, and
 * swap moves both visibility and focus from one group to the other.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr int kAnswers = 3;
constexpr float kFirstGrows = 2;
constexpr float kGrowEvery = 0.5f;
constexpr float kConfirmPause = 0.5f;

void de() { Sound::play("de"); }

Node* part(const NodeRef& screen, const char* path) {
    Node* s = screen.get();
    return s ? s->find(path) : nullptr;
}

void onClick(Node* bt, std::function<void()> fn) {
    // If the node or its Button is missing, the listener is dropped without a word.
    if (auto* b = bt ? bt->get<Button>() : nullptr) b->onClick.add(std::move(fn));
}

void swap(const NodeRef& screen, const char* hide, const char* showGroup) {
    if (Node* h = part(screen, hide)) h->setActive(false);
    Node* s = part(screen, showGroup);
    if (!s) return;
    s->setActive(true);
    Tool::toFocus(s->child(0));
}

// The answers keep their own listeners: "0" to "2" are also the names of the
// store links in the taps' table.
void wire(const NodeRef& screen) {
    for (int i = 0; i < kAnswers; ++i)
        onClick(part(screen, ("choose0/" + std::to_string(i)).c_str()), [screen, i] {
            // The answer is recorded on the click, before it is confirmed; going back and picking
            // another one records that in turn.
            Tool::recordWithLevel("choose_4", i, -2);
            de();
            swap(screen, "choose0", "choose1");
        });
    Node* confirm = part(screen, "choose1/3");
    onClick(confirm, [screen, bt = NodeRef(confirm)] {
        de();
        Node* b = bt.get();
        if (!b || b->name() != "3") return;
        // The cover comes up before the pause, so it is there for the half second until the next
        // level.
        if (Node* cover = part(screen, "cover")) cover->setActive(true);
        Tool::spend(b);
        Game::delay_do(
            [] {
                Tool::clearLevelRms(5);
                Game::game->toNextLevel();
            },
            kConfirmPause);
    });
    onClick(part(screen, "choose1/4"), [screen] {
        de();
        swap(screen, "choose1", "choose0");
    });
}

void grow(const NodeRef& screen) {
    for (int i = 0; i < kAnswers; ++i) {
        Node* bt = part(screen, ("choose0/" + std::to_string(i)).c_str());
        if (!bt) continue;
        // The delays are 2, 2.5 and 3 seconds and each growth takes 0.5, so one answer starts as
        // the one before it finishes. The sound is tied to the start and so waits for the delay
        // too.
        engine().tweens().scaleY(bt, 1, 0.5f)->setEase(Ease::OutElastic).setDelay(kFirstGrows + kGrowEvery * i).onStart(de);
    }
}

}  // namespace

void GameEvent::loadChoose_4() {
    Node* screen = Tool::loadTr("choose_4", 'l', true);
    if (!screen) return;
    screen->setActive(true);
    Tool::toCam(screen);
    const NodeRef ref(screen);
    wire(ref);
    Tool::toFocus(part(ref, "choose0/0"));
    engine().tweens().fade(screen, 1, 1)->onComplete([ref] {
        if (Node* me = part(ref, "me")) me->setActive(true);
        if (Node* text0 = part(ref, "text0")) Game::game->showText(text0, true, {});
        grow(ref);
    });
}

}  // namespace tv
