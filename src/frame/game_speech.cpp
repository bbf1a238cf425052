#include <algorithm>
#include <optional>
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_speech_lock.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/scene_renderer.h"
#include "platform/routine/routine.h"

namespace tv {

namespace {

constexpr int kAllBubbles = -1;
constexpr float kMinBubbleTime = 2.0f;
constexpr int kChapterLauCount = 15;

std::string saidKey(const std::string& name) { return name + "_" + std::to_string(Game::levelNo); }

// Design pixels a bubble keeps from the screen's edges.
constexpr float kBubbleMargin = 20;

// How far a span [lo, hi] must move to lie within [min, max] (0 when it does,
// or when it is wider than the room).
float inward(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return 0;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

// The screen box of all a node draws now; none when nothing of it shows.
std::optional<LocalRect> drawnBox(const Node& node) {
    const auto pieces = engine().renderer().drawnPieces(engine().scene(), node);
    if (pieces.empty()) return std::nullopt;
    LocalRect box = pieces.front().box;
    for (const auto& p : pieces)
        box = {std::min(box.x0, p.box.x0), std::min(box.y0, p.box.y0), std::max(box.x1, p.box.x1),
               std::max(box.y1, p.box.y1)};
    return box;
}

// A bubble placed past the screen's edge, where the camera stands as it opens,
// comes in far enough to be read whole, and beside the top bar (lives, back)
// when it would lie under it.
void keepOnScreen(Node& bubble) {
    const auto box = drawnBox(bubble);
    if (!box) return;
    float dx = inward(box->x0, box->x1, kBubbleMargin, ViewMapping::kWidth - kBubbleMargin);
    const float dy = inward(box->y0, box->y1, kBubbleMargin, ViewMapping::kHeight - kBubbleMargin);
    if (Node* bar = Tool::getCavTr("playing/up"); bar && bar->activeInHierarchy())
        if (const auto top = drawnBox(*bar)) {
            const float x0 = box->x0 + dx, x1 = box->x1 + dx, y0 = box->y0 + dy;
            if (x0 < top->x1 && top->x0 < x1 && y0 < top->y1) dx += top->x1 + kBubbleMargin - x0;
        }
    if (dx == 0 && dy == 0) return;
    const float k = engine().view().pixelsPerUnit();
    bubble.setPosition(bubble.position() + Vec3{dx / k, -dy / k, 0});
}

// The bubbles in turn; a life that ends mid-speech leaves it unheard so it speaks again.
Routine showSaid_1(NodeRef lau_par, std::string key) {
    std::size_t index = 0;
    while (Node* par = lau_par.get()) {
        if (index >= par->childCount()) break;
        if (Game::state == Game::States::end) {
            logger().log("said break=" + key);
            co_return;
        }
        Node* bubble = par->child(index);
        bubble->setActive(true);
        keepOnScreen(*bubble);
        const float t = Game::game ? Game::game->getSaidTime_single(bubble) : kMinBubbleTime;
        const float shrink = Game::game ? Game::game->dialogShowTime : 0.0f;
        engine().tweens().scale(bubble, {0, 0, bubble->localScale.z}, shrink)->setDelay(t - shrink);
        co_await wait(t);
        ++index;
    }
    Node* par = lau_par.get();
    if (!par || par->childCount() == 0) co_return;
    Tool::recordWithLevel(key, 1, -2);
    engine().scene().destroy(par);
}

}  // namespace

bool Game::showSaid(Node* obj, bool isSaid) {
    if (!obj) {
        logger().warning("lau_obj=null");
        return false;
    }
    const std::string key = saidKey(obj->name());
    if (!isSaid && Tool::hasRecord(key)) return false;
    engine().routines().start(obj, "showSaid_1", showSaid_1(NodeRef(obj), key));
    lengthenLock(getSaidTime(obj, kAllBubbles));
    return true;
}

float Game::getSaidTime(Node* lau_par, int len) {
    if (!lau_par) return 0;
    const std::size_t count = len < 0 ? lau_par->childCount()
                                      : std::min<std::size_t>(static_cast<std::size_t>(len), lau_par->childCount());
    float sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += getSaidTime_single(lau_par->child(i));
    return sum;
}

float Game::getSaidTime_single(Node* tr) {
    Node* text = tr && tr->childCount() > 1 ? tr->child(1) : nullptr;
    return std::max(getText_time(text) + dialogShowTime, kMinBubbleTime);
}

bool Game::hasSaid(const std::string& key) const { return Tool::hasRecord(saidKey(key)); }

void Game::cleanLau() {
    for (int i = 0; i < kChapterLauCount; ++i) {
        const std::string key = saidKey("lau" + std::to_string(i));
        if (Tool::getRecord(key, 0) == 1) Tool::record(key, 0);
    }
}

}  // namespace tv
