#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tv {

class Store;

// The phone's social service: sign-in, leaderboards, achievements. Answers come
// through the callbacks, during the request or later.
class SocialService {
public:
    using Answer = std::function<void(bool success)>;
    virtual ~SocialService() = default;
    virtual void authenticate(Answer done) = 0;
    virtual bool authenticated() const = 0;
    virtual void reportScore(const std::string& board, long long score, Answer done) = 0;
    virtual void reportProgress(const std::string& achievement, double progress, Answer done) = 0;
    // The best score on a board: the lowest, since this game's boards are times.
    virtual std::optional<long long> best(const std::string& board) const = 0;
    virtual double progress(const std::string& achievement) const = 0;
};

// A service that lives on this machine: the local player is always signed in,
// and scores and achievement progress are kept in `store` (keys "social.…").
std::unique_ptr<SocialService> makeLocalSocialService(Store& store);

}  // namespace tv
