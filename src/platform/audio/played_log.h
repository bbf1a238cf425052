#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tv {

// The names of the clips started, each with a sequence number, so tests and
// scenarios can ask "what was played since then". Bounded like the log.
class PlayedLog {
public:
    explicit PlayedLog(std::size_t capacity = 4096) : capacity_(capacity == 0 ? 1 : capacity) {}

    void record(std::string name);
    std::vector<std::string> since(std::uint64_t seq) const;  // oldest first
    std::uint64_t nextSeq() const { return next_; }

private:
    struct Entry {
        std::uint64_t seq;
        std::string name;
    };
    std::size_t capacity_;
    std::deque<Entry> entries_;
    std::uint64_t next_ = 0;
};

}  // namespace tv
