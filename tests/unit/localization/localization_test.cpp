/*
 * Checks Localization: loading phrases from JSON, looking them up in the current language, and
 * rewriting scene texts when the language changes. The fixture loads two phrases and notes the log
 * position, so tests can count the warnings that follow. bind() and apply() fill Text components
 * from their keys, and setLanguage() does it again for the tree given to setScene(). The
 * parameterized suite at the end feeds in broken files and expects an error that names the file
 * and the place, with no phrase kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {
namespace {

using ::testing::HasSubstr;

// The second entry lists its languages in the other order, so texts have to be found by language
// name and not by position.
const char* kPhrases = R"({
  "title_0": {"Chinese": "第一章", "English": "Chapter one"},
  "g_info2": {"English": "Look up", "Chinese": "往上看"}
})";

// Lines logged since the fixture began, at `level`, holding `word`.
int countLogged(std::uint64_t from, LogLevel level, const std::string& word) {
    // Callers put quotes around the key they look for, so that "nope" does not match inside some
    // longer word.
    int n = 0;
    for (const auto& line : logger().since(from))
        if (line.level == level && line.text.find(word) != std::string::npos) ++n;
    return n;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto e = local.loadPhrases(kPhrases, "phrases.json");
        ASSERT_FALSE(e) << e->describe();
        // Taken after loading, so that anything logged by the load itself is not counted.
        from = logger().nextSeq();
    }
    Localization local;
    std::uint64_t from = 0;
};

TEST_F(LocalizationTest, TextFollowsTheLanguageChineseFirst) {
    EXPECT_EQ(local.language(), "Chinese");
    EXPECT_EQ(local.text("title_0"), "第一章");
    EXPECT_TRUE(local.setLanguage("English"));
    EXPECT_EQ(local.language(), "English");
    EXPECT_EQ(local.text("title_0"), "Chapter one");
    EXPECT_EQ(local.text("g_info2"), "Look up");
    EXPECT_TRUE(local.has("g_info2"));
    EXPECT_FALSE(local.has("g_info3"));
}

TEST_F(LocalizationTest, MissingKeyComesBackAsItselfWarnedOncePerKey) {
    EXPECT_EQ(local.text("nope"), "nope");
    EXPECT_EQ(local.text("nope"), "nope");
    // A second missing key shows that the warning is held back per key and not after the first one
    // overall.
    EXPECT_EQ(local.text("other"), "other");
    EXPECT_EQ(countLogged(from, LogLevel::Warning, "\"nope\""), 1);
    EXPECT_EQ(countLogged(from, LogLevel::Warning, "\"other\""), 1);
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndLogged) {
    EXPECT_FALSE(local.setLanguage("French"));
    // Language names are case-sensitive, and a refused name leaves the current language as it was.
    EXPECT_FALSE(local.setLanguage("english"));
    EXPECT_EQ(local.language(), "Chinese");
    EXPECT_EQ(countLogged(from, LogLevel::Warning, "unknown language \"French\""), 1);
}

TEST_F(LocalizationTest, LanguageChangeReappliesToEveryKeyedTextOfTheSceneInactiveToo) {
    auto root = Node::create("root");
    auto* shown = root->add<Text>();
    shown->key = "title_0";
    auto hidden = Node::create("hidden");
    hidden->setActive(false);
    auto deep = Node::create("deep");
    auto* deepText = deep->add<Text>();
    deepText->key = "g_info2";
    // This text is disabled and also sits under an inactive node. It must still be translated, or
    // it would show the old language once switched on.
    deepText->enabled = false;
    hidden->addChild(deep);
    root->addChild(hidden);
    // A second Text on the same node, without a key: its own words must survive each language
    // change.
    auto* plain = root->add<Text>();
    plain->text = "score 3";

    local.setScene(root.get());
    // Fills the texts for the current language; the later changes come through setLanguage()
    // alone.
    local.apply(*root);
    EXPECT_EQ(shown->text, "第一章");
    EXPECT_EQ(deepText->text, "往上看");

    ASSERT_TRUE(local.setLanguage("English"));
    EXPECT_EQ(shown->text, "Chapter one");
    EXPECT_EQ(deepText->text, "Look up");
    EXPECT_EQ(plain->text, "score 3");

    // This Text belongs to no node, so bind() fills it once but the walk over the scene cannot
    // reach it.
    Text bound;
    local.bind(bound, "title_0");
    EXPECT_EQ(bound.key, "title_0");
    EXPECT_EQ(bound.text, "Chapter one");

    ASSERT_TRUE(local.setLanguage("Chinese"));
    EXPECT_EQ(shown->text, "第一章");
    EXPECT_EQ(bound.text, "Chapter one") << "a text outside the scene is not touched";
}

TEST_F(LocalizationTest, ACountAfterAPhraseStaysThroughLanguageChanges) {
    auto root = Node::create("root");
    auto* score = root->add<Text>();
    local.setScene(root.get());
    // The count is kept apart from the phrase: "第一章" + "120" becomes "Chapter one" + "120" after
    // the switch.
    local.bind(*score, "title_0", "120");
    EXPECT_EQ(score->text, "第一章120");
    ASSERT_TRUE(local.setLanguage("English"));
    EXPECT_EQ(score->text, "Chapter one120");
    local.bind(*score, "g_info2");
    ASSERT_TRUE(local.setLanguage("Chinese"));
    EXPECT_EQ(score->text, "往上看") << "a later bind without a count drops the old one";
}

TEST_F(LocalizationTest, LaterFilesAddAndReplacePhrases) {
    // One key is already loaded and one is new. The first gets the new text, the second is added,
    // and g_info2 from the first file stays.
    auto e = local.loadPhrases(R"({"title_0": {"Chinese": "序章", "English": "Prologue"},
                                   "lau0": {"Chinese": "嗨", "English": "Hi"}})",
                               "more.json");
    ASSERT_FALSE(e) << e->describe();
    EXPECT_EQ(local.text("title_0"), "序章");
    EXPECT_EQ(local.text("lau0"), "嗨");
    EXPECT_EQ(local.text("g_info2"), "往上看");
}

// One broken file and the error it must give: path is the JSON pointer to the bad spot, empty when
// the fault is not tied to an entry, and words is a part of the message.
struct BadPhrases {
    const char* name;
    const char* json;
    const char* path;
    const char* words;
};

class BadPhraseFile : public ::testing::TestWithParam<BadPhrases> {};

TEST_P(BadPhraseFile, IsRefusedWholeWithFileAndPath) {
    Localization local;
    auto e = local.loadPhrases(GetParam().json, "phrases.json");
    // Has to stop the test on failure, since the lines below read through e.
    ASSERT_TRUE(e) << "loaded without an error";
    EXPECT_EQ(e->file, "phrases.json");
    EXPECT_EQ(e->jsonPath, GetParam().path) << e->describe();
    EXPECT_THAT(e->message, HasSubstr(GetParam().words)) << e->describe();
    // In several rows "ok" is a complete entry that comes before the bad one, so this fails if
    // phrases are stored while the file is still being checked.
    EXPECT_FALSE(local.has("ok")) << "nothing of a bad file is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Localization, BadPhraseFile,
    ::testing::Values(
        BadPhrases{"Malformed", "{\"ok\": {\"Chinese\": \"a\",\n \"English\": }}", "", "line 2"},
        BadPhrases{"NotAnObject", R"(["ok"])", "", "expected an object of translation keys"},
        BadPhrases{"EntryNotAnObject",
                   R"({"ok": {"Chinese": "a", "English": "b"}, "bad": "text"})", "/bad", "texts by language"},
        BadPhrases{"MissingEnglish", R"({"ok": {"Chinese": "a", "English": "b"}, "k": {"Chinese": "a"}})", "/k",
                   "missing the \"English\" text"},
        BadPhrases{"MissingChinese", R"({"ok": {"Chinese": "a", "English": "b"}, "k": {"English": "a"}})", "/k",
                   "missing the \"Chinese\" text"},
        BadPhrases{"UnknownLanguage", R"({"ok": {"Chinese": "a", "English": "b", "French": "c"}})", "/ok/French",
                   "unknown language \"French\" (known: Chinese, English)"},
        BadPhrases{"TextNotString", R"({"ok": {"Chinese": "a", "English": 3}})", "/ok/English", "expected a string"},
        BadPhrases{"DuplicateKey", R"({"ok": {"Chinese": "a", "English": "b"}, "ok": {"Chinese": "c", "English": "d"}})",
                   "/ok", "duplicate key"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
