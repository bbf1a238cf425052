#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Node;

// Operations called by name every N seconds until cancelled. Each belongs to a
// node and stops with it.
class Repeaters {
public:
    // The game time that delays count from. Without one, the time of the last
    // update() is used.
    using Clock = std::function<double()>;
    explicit Repeaters(Clock clock = {});
    Repeaters(const Repeaters&) = delete;
    Repeaters& operator=(const Repeaters&) = delete;
    ~Repeaters();

    // First call after firstDelay, then every interval (> 0) seconds.
    void repeat(Node* owner, std::string name, float firstDelay, float interval, std::function<void()> fn);
    // An empty name cancels all of the owner's.
    void cancel(const Node* owner, std::string_view name);
    bool isRepeating(const Node* owner, std::string_view name) const;

    // Makes every call due by `now`, earliest first, so a long frame runs the
    // missed periods too. Repeats added during the update wait for a later one.
    void update(double now);

private:
    struct Entry;
    double now() const;
    void sweep();

    Clock clock_;
    double lastTime_ = 0;
    std::vector<std::unique_ptr<Entry>> entries_;  // in the order they were added
    std::uint64_t serial_ = 0;  // order of repeat() calls
    int busy_ = 0;  // > 0 while a call runs: its function must stay alive
};

}  // namespace tv
