#include <algorithm>
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_speech_lock.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/routine/routine.h"

namespace tv {

namespace {

constexpr int kAllBubbles = -1;
constexpr float kMinBubbleTime = 2.0f;
constexpr int kChapterLauCount = 15;

std::string saidKey(const std::string& name) { return name + "_" + std::to_string(Game::levelNo); }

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
