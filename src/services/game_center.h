#pragma once
#include <memory>
#include <string>

#include "platform/scene/script.h"
#include "platform/social/social_service.h"

namespace tv {

// Leaderboards and achievements on the social service; the leaderboard is the
// game's own screen. Nothing happens before the local player is signed in.
class GameCenter : public ComponentOf<GameCenter, Script> {
public:
    static constexpr std::string_view kType = "GameCenter";
    static GameCenter* own;

    std::string leaderboardPrefix = "chapter_time_";  // + chapter number: its best time in seconds
    std::string achievementId = "all_deaths";         // per cent of the deaths found

    ~GameCenter() override;
    void describe(FieldVisitor& v) override;
    void onStart() override;

    void ReportProgress(const std::string& achievementId, double progress);
    void ReportScore(const std::string& leaderboardId, long long score);
    void ShowAchievements();
    void ShowLeaderboard();
    const SocialService* social() const { return social_.get(); }

private:
    std::shared_ptr<SocialService> social_;  // components are copied with their scene
};

}  // namespace tv
