/*
 * The rain over the settings screen, run by GameEvent::rain_0(). It locks the screen, fades the
 * rain in, and lets two fish fall after random waits; the landing of the second frees the screen.
 * The rain itself runs on its own timer, then fades, is destroyed and is recorded.
 */
#include "controls/input_manager.h"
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

// Not meant to run out: the last fish's landing replaces it with a lock of zero.
constexpr float kRainLock = 1000;
constexpr float kRainAlpha = 0.6f;
constexpr float kDropsAlpha = 0.85f;
constexpr float kFadeTime = 1;
constexpr float kFishLift = 6;
constexpr float kFishDrop = 0.5f;
constexpr float kRainTime = 30;
constexpr float kDropFall = 0.45f;  // one pass of a streak layer

// The streak layers: each slides down one tile and starts over, forever.
void runDrops(Node* rain, float alpha, float t) {
    // Called once to fade the streaks in and set them sliding, and once with alpha 0 to fade them
    // out. The second call stops before the slide, or it would stack another endless tween on the
    // layer.
    for (const char* name : {"drops", "drops_far"}) {
        Node* layer = rain->findChild(name);
        if (!layer) continue;
        for (const auto& tile : layer->children()) engine().tweens().fade(tile.get(), alpha, t);
        if (alpha == 0 || layer->childCount() < 2) continue;
        // The tile height is the gap between the first two tiles, hence the need for two. With
        // tiles at 0 and 10 the layer slides down 10, which puts the second where the first began,
        // so the restart does not show. The far layer takes 0.9 s a pass, the near one 0.45 s.
        const float tile = layer->child(1)->localPosition.y - layer->child(0)->localPosition.y;
        const float pass = name == std::string_view("drops") ? kDropFall : 2 * kDropFall;
        engine().tweens().localMoveY(layer, layer->localPosition.y - tile, pass)->setEase(Ease::Linear).setLoops(-1);
    }
}

void dropFish(Node* fish, int minWait, int maxWait, bool lastFish) {
    // The upper bound is left out of the draw, so one is added to make maxWait possible.
    const int wait = engine().random().range(minWait, maxWait + 1);
    Game::delay_do(
        [ref = NodeRef(fish), lastFish] {
            Node* f = ref.get();
            if (!f) return;
            engine().tweens().moveY(f, -kFishLift, kFishDrop)->setRelative().onComplete([lastFish] {
                Sound::play("fall_down", 0);
                if (lastFish) InputManager::lockScreen(0, true);
            });
        },
        static_cast<float>(wait));
}

}  // namespace

void GameEvent::rain_0() {
    if (Tool::getCavTr("rain")) return;
    InputManager::lockScreen(kRainLock, true);
    Node* rain = Tool::loadTr("rain", 'c', true);
    Node* fishs = Tool::loadTr("set_fishs", 'c', true);
    if (!rain || !fishs) return;
    // Moved under the settings screen, so the fish stay when the rain is destroyed; done before
    // their positions are read and lifted.
    if (Node* set = Tool::getCavTr("set")) fishs->setParent(set, false);
    Tool::addBt_act(fishs->child(0));
    Node* bc = rain->findChild("bc");

    Sound::play("rain", 1);
    if (bc) engine().tweens().fade(bc, kRainAlpha, kFadeTime);
    runDrops(rain, kDropsAlpha, kFadeTime);
    for (std::size_t i = 0; i < 2 && i < fishs->childCount(); ++i) {
        Node* fish = fishs->child(i);
        Vec3 at = fish->position();
        // Raised by the same 6 that dropFish() later takes off, so each lands where it was placed.
        at.y += kFishLift;
        fish->setPosition(at);
    }
    if (fishs->childCount() >= 2) {
        dropFish(fishs->child(1), 5, 9, false);
        // Child 1 has landed by 9.5 s at the latest and child 0 starts no earlier than 10 s, so
        // the unlock always belongs to the last fall. It comes by 19.5 s, before the rain ends at
        // 30 s.
        dropFish(fishs->child(0), 10, 19, true);
    }
    Game::delay_do(
        [ref = NodeRef(rain), bcRef = NodeRef(bc)] {
            Node* r = ref.get();
            if (!r) return;
            runDrops(r, 0, kFadeTime);
            // Shared by both branches: after the backdrop's fade, or at once when there is no
            // backdrop to wait for.
            auto done = [ref] {
                engine().scene().destroy(ref.get());
                Tool::recordWithLevel("rain", 1, -1);
            };
            if (Node* b = bcRef.get())
                engine().tweens().fade(b, 0, kFadeTime)->onComplete(done);
            else
                done();
        },
        kRainTime);
}

}  // namespace tv
