#pragma once

namespace tv {

// The phone's leaderboards. This build has no social service to sign in to, so
// the leaderboard only says so in the log.
class GameCenter {
public:
    static void ShowLeaderboard();
};

}  // namespace tv
