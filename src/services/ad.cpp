/*
 * Passes load and show requests to the ad service and takes its answers as listener. A completed
 * show asks for the next load.
 */
#include "services/ad.h"

#include "platform/log/log.h"

namespace tv {

Ad* Ad::instance = nullptr;

Ad::Ad(std::string game_id, std::unique_ptr<AdService> service)
    : gameId(std::move(game_id)), service_(std::move(service)) {
    instance = this;
    service_->initialize(gameId, false, *this);
}

Ad::~Ad() {
    // An older object destroyed after a newer one was made must not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

void Ad::LoadAd() {
    // Cleared before the request, so an answer arriving during the call is not overwritten.
    loadOk = false;
    service_->load(place_);
}

void Ad::ShowAd() {
    logger().log("Showing Ad: " + place_);
    service_->show(place_);
}

void Ad::onInitializationComplete() { logger().log("Init Success"); }

void Ad::onInitializationFailed(const std::string& kind, const std::string& message) {
    logger().log("Init Failed: [" + kind + "]: " + message);
}

void Ad::onAdLoaded(const std::string&) {
    loadOk = true;
    logger().log("load ad ok");
}

// loadOk needs no change, as LoadAd already set it to false.
void Ad::onAdFailedToLoad(const std::string&, const std::string&, const std::string&) {}

void Ad::onShowFailure(const std::string& placement, const std::string& kind, const std::string& message) {
    logger().log("Error showing Ad Unit " + placement + ": " + kind + " - " + message);
}

void Ad::onShowComplete(const std::string&) {
    logger().log("show complet ok");
    LoadAd();
}

}  // namespace tv
