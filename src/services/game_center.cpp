#include "services/game_center.h"

#include "platform/log/log.h"

namespace tv {

void GameCenter::ShowLeaderboard() { logger().log("no leaderboard on this platform"); }

}  // namespace tv
