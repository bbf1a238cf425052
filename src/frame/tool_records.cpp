#include <sstream>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace tv {

namespace {

// The current chapter is asked for with this instead of a chapter number.
constexpr int kCurrentChapter = -2;

std::string chapterListKey(int chapter) { return "level" + std::to_string(chapter); }

// A key joins its chapter's list once, on its first writing, so rewriting keeps its place.
void listAndRecord(const std::string& key, int no, int level_nob) {
    if (!Tool::hasRecord(key)) {
        const int chapter = level_nob == kCurrentChapter ? Game::levelNo : level_nob;
        const std::string listKey = chapterListKey(chapter);
        const std::string list = Tool::getRecordString(listKey, "");
        Tool::recordString(listKey, list.empty() ? key : list + "," + key);
    }
    Tool::record(key, no);
}

}  // namespace

void Tool::record(const std::string& key, int no) { engine().store().setInt(key, no); }

void Tool::recordString(const std::string& key, const std::string& value) { engine().store().setString(key, value); }

int Tool::getRecord(const std::string& key, int def) {
    return static_cast<int>(engine().store().getInt(key, def));
}

std::string Tool::getRecordString(const std::string& key, const std::string& def) {
    return engine().store().getString(key, def);
}

bool Tool::hasRecord(const std::string& key) { return engine().store().has(key); }

void Tool::removedRecord(const std::string& key) { engine().store().remove(key); }

void Tool::recordWithLevel(const std::string& key, int no, int level_nob) {
    // The list and the record reach the disk together, with one sync.
    engine().store().inOneTransaction([&] { listAndRecord(key, no, level_nob); });
}

std::function<std::string()> Tool::recordWithLevelSyncedLater(const std::string& key, int no, int level_nob) {
    return engine().store().inOneTransactionSyncedLater([&] { listAndRecord(key, no, level_nob); });
}

void Tool::clearLevelRms(int level_no) {
    const std::string listKey = chapterListKey(level_no);
    const std::string list = getRecordString(listKey, "");
    logger().log("clear level str=" + list + ",key=" + listKey);
    if (list.empty()) return;
    std::istringstream keys(list);
    // A key already gone deletes nothing.
    for (std::string key; std::getline(keys, key, ',');) removedRecord(key);
    recordString(listKey, "");
}

int Tool::newPlayerNo() {
    Random& random = engine().random();
    const int no = hasRecord("player_no") ? getRecord("player_no", 0) + random.range(0, 10) : random.range(50, 100);
    record("player_no", no);
    return no;
}

int Tool::getPlayerNo() { return getRecord("player_no", 0); }

}  // namespace tv
