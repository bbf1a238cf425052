/*
 * Declares an object that both owns the ad service and listens to it: requests leave through
 * LoadAd and ShowAd, and results come back through the overridden callbacks.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/social/ad_service.h"

namespace tv {

// Keeps one video ad loaded: every completed show starts the next load.
class Ad final : public AdListener {
public:
    // The most recently constructed object, or null once that one is destroyed.
    static Ad* instance;

    std::string gameId;
    std::string place_ = "video";
    // True from a load's success until the next LoadAd, so it stays true while the ad is showing.
    bool loadOk = false;

    Ad(std::string game_id, std::unique_ptr<AdService> service);
    ~Ad() override;

    void LoadAd();
    void ShowAd();
    // The reference is valid only as long as this object, which owns the service.
    const AdService& service() const { return *service_; }

    void onInitializationComplete() override;
    void onInitializationFailed(const std::string& kind, const std::string& message) override;
    void onAdLoaded(const std::string& placement) override;
    void onAdFailedToLoad(const std::string& placement, const std::string& kind, const std::string& message) override;
    void onShowFailure(const std::string& placement, const std::string& kind, const std::string& message) override;
    void onShowStart(const std::string&) override {}
    void onShowClick(const std::string&) override {}
    void onShowComplete(const std::string& placement) override;

private:
    std::unique_ptr<AdService> service_;
};

}  // namespace tv
