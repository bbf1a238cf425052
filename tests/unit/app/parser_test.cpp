/*
 * Checks the scenario parser from the inside out: splitting a line into words, building a script
 * with its prelude and unrolled repeats, and the errors for bad scripts. The last test does the
 * same for the app's command-line options. Both parsers return a variant of result or error, and
 * the tests take the side they expect with std::get_if. Scripts that must parse go through ok(),
 * while the error table calls parse itself and compares a part of each message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/scenario/parser.h"

using namespace tv::scenario;

namespace {

// A syntax error is recorded without stopping the test, and an empty Script comes back. Callers
// therefore assert the number of commands before they index into them.
Script ok(const std::string& text) {
    auto r = parse(text, "t.scn");
    if (auto* e = std::get_if<SyntaxError>(&r)) ADD_FAILURE() << e->describe();
    return std::get_if<Script>(&r) ? std::get<Script>(r) : Script{};
}

}  // namespace

TEST(ScenarioWords, QuotesCommentsAndEscapes) {
    auto w = splitWords(R"(type level:a/b "a \"b\" # c"  # comment)");
    ASSERT_TRUE(w);
    // The three words are type, the path and the quoted text. The hash inside the quotes stays
    // text, while the one after the closing quote starts the comment.
    ASSERT_EQ(w->size(), 3u);
    EXPECT_EQ((*w)[1].text, "level:a/b");
    EXPECT_FALSE((*w)[1].quoted);
    EXPECT_EQ((*w)[2].text, R"(a "b" # c)");
    EXPECT_TRUE((*w)[2].quoted);
    // A quote left open fails the whole line instead of giving the words before it.
    EXPECT_FALSE(splitWords(R"(log "open)"));
    // A line with nothing but a comment is valid and gives an empty list, which differs from the
    // failure above.
    EXPECT_TRUE(splitWords("   # only a comment")->empty());
    // Shows three uses of the hash: before a digit it is an index, inside a word it is an ordinary
    // character, and alone before a space it starts a comment.
    auto indexed = splitWords("tap chapter/sv/#3 #2 left#x # gone");
    ASSERT_TRUE(indexed);
    ASSERT_EQ(indexed->size(), 4u) << "#N is a child index, not a comment";
    EXPECT_EQ((*indexed)[1].text, "chapter/sv/#3");
    EXPECT_EQ((*indexed)[2].text, "#2");
    EXPECT_EQ((*indexed)[3].text, "left#x");
}

TEST(ScenarioParse, PreludeStopsAtTheFirstOtherCommand) {
    const Script s = ok(
        "# set-up\n"
        "seed 7\n"
        "mode desktop\n"
        "lang English\n"
        "record level1 \"p8_1\"\n"
        "record p8_1 1\n"
        "clear fight\n"
        "play 1\n"
        "lang Chinese\n"
        "record x 2\n");
    // The six are seed, mode, lang, two records and clear. play ends the prelude, so the later
    // lang and record are ordinary commands although their names could stand in it.
    ASSERT_EQ(s.prelude.size(), 6u);
    EXPECT_EQ(s.prelude[0].name, "seed");
    // The quotes are remembered because they carry the type: "p8_1" is a string value, while the 1
    // in the next record is a number.
    EXPECT_TRUE(s.prelude[3].args[1].quoted);
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].name, "play");
    EXPECT_EQ(s.commands[1].line, 9);
}

TEST(ScenarioParse, EveryCommandAndExpectationForm) {
    const Script s = ok(
        "wait 0.5\n"
        "hold left\nrelease act\npress up 0.3\n"
        "key space down\nkey escape up\n"
        "tap start/play\ntapname redo\ntype warn2/input \"40358\"\n"
        "focus lost\nfocus gained\nclock +180\nteleport -2 1.5\ntouch level0_1/p8\n"
        "screenshot start.png\ndebug-draw on\n"
        "expect state playing\nexpect chapter 0\nexpect record levelNo 0\n"
        "expect record level1 \"p8_1\"\nexpect record fight absent\n"
        "expect active level:lotus true\nexpect exists end\nexpect gone level:p8\n"
        "expect name level:p8 p8_\nexpect file die_tree.png\nexpect nofile die_x.png\n"
        "expect log \"load level:0\"\nexpect sound jump\nexpect nosound laugh\n"
        "expect text screen/#1 \"hello world\"\nexpect near level:g0 1 2\nexpect near player 1 2 0.2\n"
        "expect locked false\n"
        "until state end max 5\nuntil record die_tree 1\n"
        "die die_tree 0.5\ndie \"\" 0 laugh\n");
    // The checks below use positions in this list, so a command added in the middle shifts them.
    ASSERT_EQ(s.commands.size(), 38u);
    // An empty pair of quotes still counts as an argument: die "" 0 laugh has three.
    EXPECT_TRUE(s.commands[37].args[0].quoted);
    EXPECT_EQ(s.commands[37].args.size(), 3u);
    const auto& until = s.commands[34];
    EXPECT_EQ(until.name, "until");
    // "max 5" is taken out of the condition and stored as the time limit; the until after it has
    // none, so its limit stays unset.
    ASSERT_TRUE(until.maxSeconds);
    EXPECT_DOUBLE_EQ(*until.maxSeconds, 5);
    EXPECT_EQ(until.expectation->kind, "state");
    EXPECT_FALSE(s.commands[35].maxSeconds);
    // The kind is kept apart from its arguments: near player 1 2 0.2 leaves player, two
    // coordinates and the tolerance.
    EXPECT_EQ(s.commands[32].expectation->args.size(), 4u);
}

TEST(ScenarioParse, SyntaxErrorsNameTheLineAndWhatWasExpected) {
    // Each row gives a script, the line the error must name and a part of its message. Times must
    // lie from 0 to 86400, so inf, nan and 1e308 are refused even though they read as numbers. A
    // repeat without its end is reported at the line that opened it, here 3. Nested repeats
    // multiply: 100000 times 100000 is far over the limit of 1000000 commands and is refused at
    // the outer repeat.
    struct Case {
        const char* text;
        int line;
        const char* words;
    } cases[] = {
        {"wait 1\njump 2\n", 2, "unknown command \"jump\""},
        {"wait soon\n", 1, "SECONDS (a number of seconds from 0 to 86400)"},
        {"wait inf\n", 1, "SECONDS (a number of seconds"},
        {"wait nan\n", 1, "SECONDS (a number of seconds"},
        {"wait 1e308\n", 1, "SECONDS (a number of seconds"},
        {"wait 86400.5\n", 1, "SECONDS (a number of seconds"},
        {"wait -1\n", 1, "SECONDS (a number of seconds"},
        {"press act infinity\n", 1, "SECONDS (a number of seconds"},
        {"until state end max 1e9\n", 1, "max SECONDS (a number of seconds"},
        {"drag chapter/sv 0 -200 inf\n", 1, "SECONDS (a number of seconds"},
        {"die die_x -inf\n", 1, "SECONDS (a number of seconds"},
        {"hold middle\n", 1, "left|right|up|act"},
        {"expect state over\n", 1, "end|playing|start"},
        {"expect colour x\n", 1, "unknown expectation \"colour\""},
        {"expect\n", 1, "expected an expectation"},
        {"expect record k\n", 1, "expected record KEY"},
        {"expect log plain\n", 1, "TEXT in double quotes"},
        {"\n\nlog \"x\n", 3, "not closed"},
        {"until state end max\n", 1, "expected state"},
        {"until state end max x\n", 1, "max SECONDS"},
        {"clock 180\n", 1, "+SECONDS"},
        {"screenshot ../x.png\n", 1, "NAME.png"},
        {"record k 1.5\n", 1, "whole number or a \"string\""},
        {"play 1\nseed 3\n", 2, "seed only works before"},
        {"expect near p 1\n", 1, "expected near PATH X Y [TOL]"},
        {"\"wait\" 1\n", 1, "expected a command"},
        {"die die_x soon\n", 1, "SECONDS (a number of seconds"},
        {"die die_x 1 cry\n", 1, "laugh"},
        {"drag chapter/sv 0\n", 1, "expected drag PATH DX DY [SECONDS]"},
        {"drag chapter/sv 0 up\n", 1, "DY (a number)"},
        {"drag chapter/sv 0 -200 slowly\n", 1, "SECONDS (a number of seconds"},
        {"wait 1\nend\n", 2, "end without a repeat"},
        {"repeat 2\nend\nrepeat 3\nwait 1\n", 3, "not closed by end"},
        {"repeat 0\nend\n", 1, "N from 1 to"},
        {"repeat often\nend\n", 1, "N (a whole number)"},
        {"repeat 2 3\nend\n", 1, "expected repeat N"},
        {"repeat 2\nend now\n", 2, "expected end"},
        {"repeat 2\nseed 3\nend\n", 2, "seed only works before"},
        {"repeat 100000\nrepeat 100000\nwait 1\nend\nend\n", 1, "more than 1000000 commands"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.text, "bad.scn");
        auto* e = std::get_if<SyntaxError>(&r);
        // Stops at the first script that parses after all, because the checks below read through
        // e.
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->file, "bad.scn");
        EXPECT_EQ(e->line, c.line) << c.text;
        EXPECT_NE(e->message.find(c.words), std::string::npos) << c.text << " -> " << e->message;
        // A search limited to position 0 that returns 0 means the description starts with file and
        // line, such as "bad.scn:2: ".
        EXPECT_EQ(e->describe().rfind("bad.scn:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(ScenarioParse, RepeatUnrollsItsBlockWithTheLinesOfTheFile) {
    const Script s = ok(
        "record flash0 1\n"
        "repeat 2\n"
        "  record x 1\n"
        "  repeat 3\n"
        "    key left down\n"
        "  end\n"
        "  wait 0.02\n"
        "end\n"
        "expect state end\n");
    ASSERT_EQ(s.prelude.size(), 1u) << "a record inside a block runs in turn, not before start-up";
    std::vector<std::string> names;
    std::vector<int> lines;
    for (const Command& c : s.commands) {
        names.push_back(c.name);
        lines.push_back(c.line);
    }
    // The inner block gives three keys, so one outer round is five commands; two rounds and the
    // final expect make 11.
    const std::vector<std::string> wantNames{"record", "key", "key", "key", "wait",
                                             "record", "key", "key", "key", "wait", "expect"};
    EXPECT_EQ(names, wantNames);
    // Repeated commands keep the line they were written on, so an error in either round points
    // into the file: 3 for record, 5 for key, 7 for wait.
    EXPECT_EQ(lines, (std::vector<int>{3, 5, 5, 5, 7, 3, 5, 5, 5, 7, 9}));
    // The source text comes without the indentation of the block.
    EXPECT_EQ(s.commands[1].source, "key left down");
}

TEST(ScenarioParse, DragTakesAPathAMoveAndAnOptionalTime) {
    const Script s = ok("drag chapter/sv/view/Content/#1 0 -220.5\ndrag bt_l1 +40 0 0.5\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].name, "drag");
    // The path with its slashes and #1 is one argument, so without a time there are three; the
    // second drag adds 0.5 as the fourth.
    EXPECT_EQ(s.commands[0].args.size(), 3u);
    EXPECT_EQ(s.commands[0].args[2].text, "-220.5");
    EXPECT_EQ(s.commands[1].args.size(), 4u);
}

TEST(AppOptions, ParsesFlagsValuesAndRejectsTheRest) {
    // Mixes both ways to give a value, after a space and after an equals sign. --script is
    // accepted here because --headless is present; the last bad row has it alone.
    auto r = tv::app::parseOptions({"--headless", "--data-dir", "/tmp/d", "--seconds=2.5", "--script", "a.scn",
                                    "--debug-draw", "--phone", "--font", "f.ttf"});
    auto* o = std::get_if<tv::app::Options>(&r);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->headless && o->debugDraw && o->phone);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->dataDir->string(), "/tmp/d");
    EXPECT_EQ(*o->font, "f.ttf");

    // Words that are no number and numbers out of range get different messages. 1e400 is too large
    // for a double, yet it must be reported as out of range, like inf and nan.
    struct Bad {
        std::vector<std::string> args;
        const char* words;
    } bad[] = {
        {{"--fly"}, "unknown option"},
        {{"--data-dir"}, "needs a value"},
        {{"--seconds", "ten"}, "expects a number"},
        {{"--seconds", "inf"}, "from 0 to 86400"},
        {{"--seconds", "nan"}, "from 0 to 86400"},
        {{"--seconds", "1e400"}, "from 0 to 86400"},
        {{"--seconds", "-2"}, "from 0 to 86400"},
        {{"--headless=yes"}, "takes no value"},
        {{"--script", "a.scn"}, "needs --headless"},
    };
    for (const auto& b : bad) {
        auto res = tv::app::parseOptions(b.args);
        auto* err = std::get_if<tv::app::OptionError>(&res);
        ASSERT_NE(err, nullptr) << b.words;
        EXPECT_NE(err->message.find(b.words), std::string::npos) << err->message;
    }
    // The list is kept by hand, so a new option is checked against the usage text once it is added
    // here.
    for (const char* flag : {"--headless", "--data-dir", "--seconds", "--script", "--screenshots", "--content",
                             "--font", "--debug-draw", "--phone", "--help"})
        EXPECT_NE(tv::app::usage().find(flag), std::string::npos) << flag;
}
