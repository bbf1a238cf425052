/*
 * Creates the local social service at start, signs in and passes progress and scores on to it.
 * Reports made before the sign-in succeeds are dropped, not queued. Results are only logged, so
 * callers learn nothing of a failure.
 */
#include "services/game_center.h"

#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "screens/gui.h"

namespace tv {

GameCenter* GameCenter::own = nullptr;

namespace {

std::string said(bool ok) { return ok ? "true" : "false"; }

}  // namespace

GameCenter::~GameCenter() {
    // Cleared only by the object it names, so destroying another copy leaves the current one in
    // place.
    if (own == this) own = nullptr;
}

void GameCenter::describe(FieldVisitor& v) {
    v.field("leaderboardPrefix", leaderboardPrefix);
    v.field("achievementId", achievementId);
}

void GameCenter::onStart() {
    own = this;
    // The service is built on the engine's store and does not exist before this point, hence the
    // null tests in the methods below.
    social_ = makeLocalSocialService(engine().store());
    social_->authenticate([](bool ok) {
        logger().log("*** HandleAuthenticated: success = " + said(ok));
    });
}

void GameCenter::ReportProgress(const std::string& id, double progress) {
    if (!social_ || !social_->authenticated()) return;
    social_->reportProgress(id, progress, [](bool ok) {
        logger().log("*** HandleProgressReported: success = " + said(ok));
    });
}

void GameCenter::ReportScore(const std::string& id, long long score) {
    if (!social_ || !social_->authenticated()) return;
    social_->reportScore(id, score, [](bool ok) { logger().log("*** HandleScoreReported: success = " + said(ok)); });
}

// The achievements are shown on the same screen as the leaderboard.
void GameCenter::ShowAchievements() { ShowLeaderboard(); }

void GameCenter::ShowLeaderboard() {
    if (!social_ || !social_->authenticated() || !Gui::own) return;
    Gui::own->showLeaderboard();
}

}  // namespace tv
