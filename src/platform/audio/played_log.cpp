/*
 * Appends names under rising sequence numbers, drops the oldest beyond the capacity, and copies
 * out those from a given number on.
 */
#include "platform/audio/played_log.h"

namespace tv {

void PlayedLog::record(std::string name) {
    entries_.push_back({next_++, std::move(name)});
    while (entries_.size() > capacity_) entries_.pop_front();
}

std::vector<std::string> PlayedLog::since(std::uint64_t seq) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) {
        if (e.seq >= seq) out.push_back(e.name);
    }
    return out;
}

}  // namespace tv
