/*
 * Plays through the dialogs by tapping their buttons and running the game for set times, then
 * checks which nodes are shown, which scenes are loaded and which sounds were played. A dialog is
 * opened through showDialog and answered through InputManager, whose contin1_type decides what the
 * last confirmation loads. Many effects come late, so the lengths given to run() are part of what
 * is tested. Cases in a loop share one game, and therefore undo what they loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/game_event.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// The two-button dialog's answers, the coded message and the typed-number puzzle
// on a small scene with bare copies of their templates.
class DialogsTest : public GameFixture {
protected:
    DialogsTest() : GameFixture("dialogs") {}

    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; the macro stops this
        // one too, before the singletons are used.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(InputManager::instance, nullptr);
        ASSERT_NE(GameEvent::instance, nullptr);
        // Taken last, so that sounds played while the scene was set up do not count.
        playedFrom_ = eng().mixer().playedSeq();
    }

    // The dialog's buttons: child 3 answers yes, child 4 no.
    void answer(bool yes) { InputManager::tapDialog(cav("dialog")->child(yes ? 3 : 4)); }
    // Looks at everything since SetUp, not since the previous call, so a clip from an earlier case
    // in a loop still counts as played.
    bool played(const std::string& clip) const {
        const auto names = eng().mixer().playedSince(playedFrom_);
        return std::find(names.begin(), names.end(), clip) != names.end();
    }
    // Gives null if the puzzle or its field is missing; callers assert on it before typing.
    Node* loadPuzzle() {
        Node* an = Tool::loadTr("bin_an", 'c', true);
        return an ? an->findChild("InputField") : nullptr;
    }
    // Sets the component's text first and then calls the input handler directly with the same
    // text.
    static void typeInto(Node* field, const std::string& text) {
        field->get<InputField>()->text = text;
        InputManager::bin_input(field, text);
    }

private:
    std::uint64_t playedFrom_ = 0;
};

struct DialogCase {
    const char* key;
    int type;
};
constexpr DialogCase kDialogs[]{{"dialog2", 0}, {"dialog1", 1}, {"dialog0", 2}};

TEST_F(DialogsTest, NoOnlyClosesTheDialog) {
    // With kind 1 a yes to "dialog0" would load contin_ok, so its absence below shows that a no
    // does not take that path.
    InputManager::instance->contin1_type = 1;
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.key);
        Game::game->showDialog(c.key, c.type, c.type == 0 ? 0 : 1, c.type != 0);
        answer(false);
        EXPECT_FALSE(shown("dialog"));
        // A yes shows the first word within 0.1 and asks again within 1.05, so this leaves plenty
        // of time for a late effect to appear.
        run(16);
        EXPECT_FALSE(shown("dialog"));
        EXPECT_EQ(cav("bin_info"), nullptr);
        EXPECT_EQ(cav("contin_ok"), nullptr);
    }
}

TEST_F(DialogsTest, ClearingShowsTheCodedMessageWordByWordAndErasesNothing) {
    // A saved value to lose: the check at the end reads it with -1 as the default, so an erased
    // record would show.
    Tool::record("levelNo", 3);
    Game::game->showDialog("dialog2", 0, 0, false);
    answer(true);
    EXPECT_FALSE(shown("dialog"));
    for (int word = 0; word < 6; ++word) {
        SCOPED_TRACE(word);
        // The words come 2 apart: word 0 is up at 0.1 and word 5 at 10.1, each checked before its
        // successor appears.
        run(word == 0 ? 0.1f : 2.0f);
        EXPECT_TRUE(shown("bin_info/" + std::to_string(word)));
        if (word < 5) {
            EXPECT_FALSE(shown("bin_info/" + std::to_string(word + 1)));
        }
    }
    // Brings the total to 13.9, just before either ending; the next test finds one of them at
    // 14.1.
    run(3.8f);
    EXPECT_FALSE(shown("bin_info/6"));
    EXPECT_FALSE(shown("bin_info/7"));
    EXPECT_EQ(Tool::getRecord("levelNo", -1), 3);
}

// The draw is 0 or 1 per clear; these seeds give one of each on this scene.
struct EndingCase {
    std::uint32_t seed;
    bool puzzle;
};
constexpr EndingCase kEndings[]{{1, true}, {3, false}};

TEST_F(DialogsTest, TheCodedMessageEndsInThePuzzleOrBreaksOff) {
    for (const EndingCase& c : kEndings) {
        SCOPED_TRACE(c.seed);
        // The puzzle ending leaves "set" hidden, so it is switched on again before each case.
        Tool::enableObj("set", true);
        eng().random().seed(c.seed);
        Game::game->showDialog("dialog2", 0, 0, false);
        answer(true);
        run(14.1f);
        EXPECT_EQ(shown("bin_info/6"), c.puzzle);
        EXPECT_EQ(shown("bin_info/7"), !c.puzzle);
        EXPECT_TRUE(played(c.puzzle ? "do" : "warn1"));
        run(3);
        EXPECT_EQ(cav("bin_info"), nullptr);
        EXPECT_EQ(shown("bin_an"), c.puzzle);
        EXPECT_EQ(shown("set"), !c.puzzle);
        // Clears the puzzle away so that the next case does not find it still loaded.
        if (Node* an = cav("bin_an")) eng().scene().destroyNow(an);
    }
}

TEST_F(DialogsTest, FirstContinueConfirmationAsksOnceMore) {
    Game::game->showDialog("dialog1", 1, 1, true);
    answer(true);
    EXPECT_FALSE(shown("dialog"));
    EXPECT_TRUE(InputManager::isLock);
    // The second question comes after a delay, during which the input is locked.
    run(1.05f);
    ASSERT_TRUE(shown("dialog"));
    EXPECT_EQ(cav("dialog")->child(0)->name(), "2");
    EXPECT_EQ(cav("dialog/text")->get<Text>()->key, "dialog0");
}

struct ContinueCase {
    int kind;
    const char* loads;  // the scene the second yes opens, or none
};
// 7 stands for a kind without a scene: the yes closes the dialog and loads nothing.
constexpr ContinueCase kContinues[]{{1, "contin_ok"}, {0, "water"}, {7, nullptr}};

TEST_F(DialogsTest, SecondContinueConfirmationGoesByTheButtonsKind) {
    for (const ContinueCase& c : kContinues) {
        SCOPED_TRACE(c.kind);
        InputManager::instance->contin1_type = c.kind;
        Game::game->showDialog("dialog0", 2, 1, true);
        answer(true);
        EXPECT_FALSE(shown("dialog"));
        // Both scenes are checked in every case, so loading the wrong one fails as well. What was
        // loaded is removed before the next case.
        for (const char* scene : {"contin_ok", "water"}) {
            const bool expected = c.loads && std::string(c.loads) == scene;
            EXPECT_EQ(cav(scene) != nullptr, expected) << scene;
            if (Node* n = cav(scene)) eng().scene().destroyNow(n);
        }
    }
}

TEST_F(DialogsTest, ThePuzzleTakesOnlyTheExactNumber) {
    Node* field = loadPuzzle();
    ASSERT_NE(field, nullptr);
    // The text is compared as it stands: " 40358" would pass if it were read as a number. The
    // others are a trailing space, one digit too few, one too many, the digits reversed and an
    // empty field.
    for (const char* wrong : {" 40358", "40358 ", "4035", "403580", "85304", ""}) {
        SCOPED_TRACE(wrong);
        markLog();
        typeInto(field, wrong);
        EXPECT_TRUE(saw("input fail"));
        EXPECT_EQ(field->get<InputField>()->text, "");
        EXPECT_EQ(field->findChild("text")->get<Text>()->text, "");
        // A wrong entry empties the field but leaves it active for another try.
        EXPECT_TRUE(field->activeSelf());
    }
    EXPECT_TRUE(played("err"));
    EXPECT_TRUE(cav("bin_an/binary")->get<Animator>()->enabled);
}

TEST_F(DialogsTest, TheRightNumberLightsTheCodeAndOpensTheHiddenEnding) {
    Node* field = loadPuzzle();
    ASSERT_NE(field, nullptr);
    typeInto(field, "40358");
    EXPECT_TRUE(saw("input ok"));
    EXPECT_FALSE(field->activeSelf());
    EXPECT_FALSE(cav("bin_an/binary")->get<Animator>()->enabled);
    EXPECT_TRUE(played("bin_ok"));
    run(0.55f);
    EXPECT_EQ(cav("bin_an/binary")->get<Image>()->color.g, 0);
    // 5.65 after the entry the code is lit, but the ending has not been loaded yet.
    run(5.1f);
    EXPECT_TRUE(played("bin_ok1"));
    EXPECT_TRUE(shown("bin_an/bc1"));
    EXPECT_EQ(cav("manOk1"), nullptr);
    // The closing line is read first: four characters in Chinese.
    run(0.6f);
    EXPECT_EQ(cav("bin_an"), nullptr);
    ASSERT_NE(cav("manOk1"), nullptr);
    // The puzzle is gone by now; the routine that carries on belongs to the InputManager's node
    // and so outlives it.
    EXPECT_TRUE(eng().routines().isRunning(InputManager::instance->node(), "manCall"));
}

}  // namespace
