/*
 * Keeps sign-in, scores and achievement progress on this machine. Scores and progress go to the
 * store under prefixed keys and are replaced only by better values, while the sign-in flag lives
 * in memory and is false until authenticate() is called. Answers come before the request returns.
 */
#include "platform/social/social_service.h"

#include <algorithm>

#include "platform/store/store.h"

namespace tv {

namespace {

constexpr long long kNone = -1;

class LocalSocialService final : public SocialService {
public:
    explicit LocalSocialService(Store& store) : store_(store) {}

    void authenticate(Answer done) override {
        signedIn_ = true;
        if (done) done(true);
    }
    bool authenticated() const override { return signedIn_; }

    void reportScore(const std::string& board, long long score, Answer done) override {
        const std::string key = "social.score." + board;
        const long long old = store_.getInt(key, kNone);
        // The lowest score wins: with 5200 stored, 4900 replaces it and 5000 does not. The answer
        // is success either way.
        if (old == kNone || score < old) store_.setInt(key, score);
        if (done) done(true);
    }

    void reportProgress(const std::string& achievement, double progress, Answer done) override {
        const double clamped = std::clamp(progress, 0.0, 100.0);
        // Progress is kept in hundredths of a percent: the store holds whole numbers.
        const std::string key = "social.achievement." + achievement;
        // The cast cuts off the rest: 12.345 percent is stored as 1234 and read back as 12.34. A
        // report of 120 is first clamped to 100 and stored as 10000.
        const long long now = static_cast<long long>(clamped * 100);
        // Progress never goes back; a lower report leaves the stored value alone.
        if (now > store_.getInt(key, 0)) store_.setInt(key, now);
        if (done) done(true);
    }

    std::optional<long long> best(const std::string& board) const override {
        const long long v = store_.getInt("social.score." + board, kNone);
        if (v == kNone) return std::nullopt;
        return v;
    }

    double progress(const std::string& achievement) const override {
        return static_cast<double>(store_.getInt("social.achievement." + achievement, 0)) / 100;
    }

private:
    Store& store_;
    bool signedIn_ = false;
};

}  // namespace

std::unique_ptr<SocialService> makeLocalSocialService(Store& store) {
    return std::make_unique<LocalSocialService>(store);
}

}  // namespace tv
