/*
 * Answers ad requests on the spot, without a network, through the listener given to initialize().
 * A successful load readies one ad, which the next show uses up; in failing mode no load succeeds,
 * so each show reports a failure.
 */
#include "platform/social/ad_service.h"

namespace tv {

namespace {

constexpr const char* kNoNetwork = "no ad network in this build";

class OfflineAdService final : public AdService {
public:
    explicit OfflineAdService(bool failing) : failing_(failing) {}

    void initialize(const std::string&, bool, AdListener& listener) override {
        listener_ = &listener;
        if (failing_)
            listener.onInitializationFailed("INTERNAL_ERROR", kNoNetwork);
        else
            listener.onInitializationComplete();
    }

    void load(const std::string& placement) override {
        ++loads_;
        // A load before initialize() is counted but gets no answer.
        if (!listener_) return;
        loaded_ = !failing_;
        if (loaded_)
            listener_->onAdLoaded(placement);
        else
            listener_->onAdFailedToLoad(placement, "NO_FILL", kNoNetwork);
    }

    void show(const std::string& placement) override {
        if (!listener_) return;
        if (!loaded_) return listener_->onShowFailure(placement, "NOT_READY", "no ad is loaded");
        // Cleared before the callbacks, because a listener may call load() from within them;
        // clearing afterwards would discard the ad it just loaded.
        loaded_ = false;
        listener_->onShowStart(placement);
        listener_->onShowComplete(placement);
    }

    int loads() const override { return loads_; }

private:
    bool failing_;
    bool loaded_ = false;
    int loads_ = 0;
    AdListener* listener_ = nullptr;
};

}  // namespace

std::unique_ptr<AdService> makeOfflineAdService(bool failing) { return std::make_unique<OfflineAdService>(failing); }

}  // namespace tv
