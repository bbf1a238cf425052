#pragma once
#include <functional>
#include <vector>

namespace tv {

// A list of listeners called in the order they were added.
template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;
    void add(Fn fn) { fns_.push_back(std::move(fn)); }
    void clear() { fns_.clear(); }
    bool empty() const { return fns_.empty(); }
    void operator()(Args... args) const {
        // A listener may add listeners; call only those present at the start.
        const auto copy = fns_;
        for (const auto& fn : copy) fn(args...);
    }

private:
    std::vector<Fn> fns_;
};

}  // namespace tv
