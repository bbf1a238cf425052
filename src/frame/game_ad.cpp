#include "frame/game.h"
#include "platform/social/ad_service.h"
#include "services/ad.h"

namespace tv {

namespace {

constexpr float kFirstLoad = 0.3f;

}  // namespace

// The game keeps one ad loaded; nothing shows it (a player of this build sees no ads).
void Game::initAd() {
    ad = std::make_shared<Ad>(adGameId, makeOfflineAdService(adFails));
    delay_do([weak = std::weak_ptr<Ad>(ad)] {
        if (auto a = weak.lock()) a->LoadAd();
    }, kFirstLoad);
}

void Game::showAd() {}

}  // namespace tv
