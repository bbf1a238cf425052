/*
 * Times the current chapter and reports it in whole seconds, together with the percentage of all
 * chapters' deaths found so far. startChapterClock must have run for the present levelNo,
 * otherwise reportChapterTime sends nothing.
 */
#include <cmath>
#include <string>

#include "frame/death_catalogue.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "services/game_center.h"

namespace tv {

namespace {

constexpr int kChapters = 7;

}  // namespace

// A chapter's time runs from its first load, deaths and restarts included.
void Game::startChapterClock() {
    if (timedChapter_ == levelNo) return;
    timedChapter_ = levelNo;
    chapterStart_ = engine().clock().time();
}

void Game::reportChapterTime() {
    GameCenter* center = GameCenter::own;
    if (!center || timedChapter_ != levelNo) return;
    const auto seconds = std::llround(engine().clock().time() - chapterStart_);
    center->ReportScore(center->leaderboardPrefix + std::to_string(levelNo), seconds);
    int found = 0, all = 0;
    for (int c = 0; c < kChapters; ++c) {
        found += foundDeaths(c);
        all += static_cast<int>(chapterDeathTags(c).size());
    }
    // The 100.0 keeps the division fractional: 3 of 40 gives 7.5. An empty catalogue would divide
    // by zero, so it reports no progress.
    if (all > 0) center->ReportProgress(center->achievementId, 100.0 * found / all);
}

}  // namespace tv
