#pragma once
#include <memory>
#include <string>

namespace tv {

// What an ad service tells the game back; every call may come during the request.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(const std::string& kind, const std::string& message) = 0;
    virtual void onAdLoaded(const std::string& placement) = 0;
    virtual void onAdFailedToLoad(const std::string& placement, const std::string& kind, const std::string& message) = 0;
    virtual void onShowFailure(const std::string& placement, const std::string& kind, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placement) = 0;
    virtual void onShowClick(const std::string& placement) = 0;
    virtual void onShowComplete(const std::string& placement) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialize(const std::string& gameId, bool testMode, AdListener& listener) = 0;
    virtual void load(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
    // Load requests so far: what a test counts the reload cycle by.
    virtual int loads() const = 0;
};

// This build reaches no ad network: requests answer at once, all well, or all
// failing when `failing` (so the failure paths can be played).
std::unique_ptr<AdService> makeOfflineAdService(bool failing);

}  // namespace tv
