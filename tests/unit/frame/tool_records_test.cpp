/*
 * Tests the saved records of Tool and the per-chapter lists built on them. recordWithLevel stores
 * a number and, if the key is new, appends it to a comma-separated list kept under "level" plus
 * the chapter number; clearLevelRms later deletes the keys in that list. Lists, numbers and
 * strings share one store, and the static Game::levelNo supplies the chapter when -2 is passed, so
 * tests set it before writing.
 */
#include <set>

#include "support/game_content/tool/tool_engine.h"

using namespace tv;

namespace {

class ToolRecords : public tooltest::ToolEngine {};

struct Checkpoint {
    std::string key;
    int no;
    int chapter;  // -2: the current one
};

// The lists and values of a case together must name each key the writes leave behind, because the
// test compares the whole key set.
struct CheckpointCase {
    const char* what;
    // Goes into Game::levelNo before the writes.
    int current;
    std::vector<Checkpoint> writes;
    std::vector<std::pair<std::string, std::string>> lists;  // list key -> list
    std::vector<std::pair<std::string, int>> values;
};

}  // namespace

TEST_F(ToolRecords, CheckpointsJoinTheirChapterListOnceInOrderOfFirstWriting) {
    // In the third case skeDown_3 is written, then bian_3, then skeDown_3 again. The last write
    // finds its key present, so the list stays skeDown_3,bian_3 while the value goes from 1 to 5.
    const std::vector<CheckpointCase> cases{
        {"first write", 1, {{"p8_1", 1, -2}}, {{"level1", "p8_1"}}, {{"p8_1", 1}}},
        {"rewrite keeps its place", 1, {{"p8_1", 1, -2}, {"p8_1", 2, -2}}, {{"level1", "p8_1"}}, {{"p8_1", 2}}},
        {"two in order", 3, {{"skeDown_3", 1, -2}, {"bian_3", 1, -2}, {"skeDown_3", 5, -2}},
         {{"level3", "skeDown_3,bian_3"}}, {{"skeDown_3", 5}, {"bian_3", 1}}},
        {"chapter -1 whatever is current", 4, {{"rain", 1, -1}, {"p6_3", 1, -2}},
         {{"level-1", "rain"}, {"level4", "p6_3"}}, {{"rain", 1}, {"p6_3", 1}}},
        {"named chapter", 0, {{"step_4", 3, 4}}, {{"level4", "step_4"}}, {{"step_4", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse keys such as p8_1. Left in the store, such a key would count as already
        // written and never enter the list.
        eng().store().eraseAll();
        Game::levelNo = c.current;
        for (const auto& w : c.writes) Tool::recordWithLevel(w.key, w.no, w.chapter);
        // The defaults here and below match no expected entry, so a missing key fails instead of
        // passing as its default.
        for (const auto& [key, list] : c.lists) EXPECT_EQ(Tool::getRecordString(key, "absent"), list) << key;
        for (const auto& [key, no] : c.values) EXPECT_EQ(Tool::getRecord(key, -99), no) << key;
        // Comparing all keys catches strays, such as a list created for the current chapter when
        // the write named another one.
        std::set<std::string> expected;
        for (const auto& [key, list] : c.lists) expected.insert(key);
        for (const auto& [key, no] : c.values) expected.insert(key);
        const auto keys = eng().store().keys();
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    }
}

TEST_F(ToolRecords, ClearingDeletesTheListedKeysAndLeavesAnEmptyList) {
    Game::levelNo = 3;
    // Written without a chapter, so it is in no list and outlives the clearing; sea survives
    // because its list is level-1.
    Tool::record("dieNo", 7);
    Tool::recordWithLevel("skeDown_3", 1, -2);
    Tool::recordWithLevel("bian_3", 1, -2);
    Tool::recordWithLevel("sea", 1, -1);
    Tool::removedRecord("bian_3");  // a listed key already gone is skipped

    Tool::clearLevelRms(3);

    EXPECT_FALSE(Tool::hasRecord("skeDown_3"));
    EXPECT_FALSE(Tool::hasRecord("bian_3"));
    // The list key itself remains with an empty string. The log below still names bian_3, as
    // removing a record does not edit the list.
    EXPECT_TRUE(Tool::hasRecord("level3"));
    EXPECT_EQ(Tool::getRecordString("level3", "absent"), "");
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 7);
    EXPECT_EQ(Tool::getRecord("sea", 0), 1);
    EXPECT_EQ(Tool::getRecordString("level-1", ""), "sea");
    EXPECT_TRUE(saw("clear level str=skeDown_3,bian_3,key=level3"));

    // The emptied list starts afresh.
    Tool::recordWithLevel("p10_3", 1, -2);
    // No leading comma is left over from the emptied list.
    EXPECT_EQ(Tool::getRecordString("level3", ""), "p10_3");
}

TEST_F(ToolRecords, ClearingAnAbsentOrEmptyListOnlyLogs) {
    Tool::record("levelNo", 2);
    Tool::clearLevelRms(5);
    // Clearing must not create the list it failed to find.
    EXPECT_FALSE(Tool::hasRecord("level5"));
    Tool::recordString("level6", "");
    Tool::clearLevelRms(6);
    EXPECT_EQ(Tool::getRecordString("level6", "absent"), "");
    // The keys come back sorted, not in order of writing: level6 precedes levelNo because digits
    // sort before letters.
    EXPECT_EQ(eng().store().keys(), (std::vector<std::string>{"level6", "levelNo"}));
    EXPECT_TRUE(saw("clear level str=,key=level5"));
    EXPECT_TRUE(saw("clear level str=,key=level6"));
}

TEST_F(ToolRecords, APlainRecordWrittenFirstNeverJoinsAListAndSurvivesClearing) {
    Game::levelNo = 2;
    Tool::record("000", 1);
    // The key exists already, so it is not added to the list of chapter 2, but its value is still
    // replaced by 4.
    Tool::recordWithLevel("000", 4, -2);
    EXPECT_FALSE(Tool::hasRecord("level2"));
    Tool::clearLevelRms(2);
    EXPECT_EQ(Tool::getRecord("000", 0), 4);
}

TEST_F(ToolRecords, RecordsReadTheirDefaultWhenAbsentAndShareOneKeySpace) {
    EXPECT_EQ(Tool::getRecord("help1", -5), -5);
    EXPECT_EQ(Tool::getRecordString("level0", "none"), "none");
    EXPECT_FALSE(Tool::hasRecord("help1"));
    Tool::record("help1", 1);
    EXPECT_TRUE(Tool::hasRecord("help1"));
    // Replaces the number under the same key. Reading it as a number then gives the default,
    // although the key exists.
    Tool::recordString("help1", "x");
    EXPECT_EQ(Tool::getRecord("help1", -5), -5);
    Tool::removedRecord("help1");
    EXPECT_FALSE(Tool::hasRecord("help1"));
}

TEST_F(ToolRecords, PlayerNumbersStartIn50To99AndGrowBy0To9) {
    EXPECT_EQ(Tool::getPlayerNo(), 0);
    std::set<int> starts, steps;
    for (int i = 0; i < 400; ++i) {
        // Without a stored number newPlayerNo draws a start from 50 to 99. The second call below
        // finds one and adds 0 to 9, so a step of 0 leaves it unchanged.
        Tool::removedRecord("player_no");
        const int no = Tool::newPlayerNo();
        starts.insert(no);
        EXPECT_EQ(Tool::getPlayerNo(), no);
        const int next = Tool::newPlayerNo();
        steps.insert(next - no);
        EXPECT_EQ(Tool::getPlayerNo(), next);
    }
    std::set<int> all50To99, all0To9;
    for (int i = 50; i < 100; ++i) all50To99.insert(i);
    for (int i = 0; i < 10; ++i) all0To9.insert(i);
    // Both sets must be complete, not merely within range, so the loop needs enough rounds for
    // each value to turn up.
    EXPECT_EQ(starts, all50To99);
    EXPECT_EQ(steps, all0To9);
}
