/*
 * Turns scenario text into a Script, or into a SyntaxError that names the file and line. parse()
 * splits each line with splitWords(), looks its first word up in a table of forms and runs that
 * form's argument checks; expect and until go through a second table, the expectations. Leading
 * set-up commands land in the prelude, the others in the command list, and repeat blocks are
 * unrolled on the way. The first error ends the parse. The runner turns words into numbers without
 * checking them again, so these tables and its handlers have to change together.
 */
#include "app/scenario/parser.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/time_span.h"

namespace tv::scenario {

namespace {

// The whole word must be used up, so "12a" fails, and a value too big for long long fails through
// ec. from_chars takes a leading minus but no plus, so "-3" is an integer and "+3" is not.
bool isInt(const Word& w) {
    if (w.quoted || w.text.empty()) return false;
    long long v = 0;
    const char* b = w.text.data();
    const char* e = b + w.text.size();
    auto [p, ec] = std::from_chars(b, e, v);
    return ec == std::errc() && p == e;
}

// Like isInt(), for decimals: the number must fill the word, and a quoted "5" is text.
bool isNumber(const Word& w) {
    if (w.quoted || w.text.empty()) return false;
    double v = 0;
    const char* b = w.text.data();
    const char* e = b + w.text.size();
    // from_chars rejects a leading plus, so it is stepped over here and "+5" counts as 5. Reading
    // *b is fine because empty words have already returned.
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    return ec == std::errc() && p == e;
}

// A stretch of game time: a number from 0 to a day.
// strtod, not stod: a tiny number such as 1e-308 is a number, not an error to throw.
bool isSeconds(const Word& w) { return isNumber(w) && app::isTimeSpan(std::strtod(w.text.c_str(), nullptr)); }

// The cast to long keeps the limit readable: to_string on a double would add six decimals to the
// message.
const std::string kSecondsRule = "(a number of seconds from 0 to " + std::to_string(static_cast<long>(app::kMaxSeconds)) + ")";

// Quoted words pass too; only an empty one, written as "", is refused.
bool isPlain(const Word& w) { return !w.text.empty(); }

// One argument's check: returns what was expected when the word does not fit.
using ArgCheck = std::function<std::optional<std::string>(const Word&)>;

// The returned check is stored in a table and outlives this call, so it captures the label by
// value. The label is the argument's name in the usage text.
ArgCheck integer(std::string what) {
    return [what](const Word& w) -> std::optional<std::string> {
        if (isInt(w)) return std::nullopt;
        return what + " (a whole number)";
    };
}
ArgCheck number(std::string what) {
    return [what](const Word& w) -> std::optional<std::string> {
        if (isNumber(w)) return std::nullopt;
        return what + " (a number)";
    };
}
// The range is checked as well as the spelling, so a negative wait is a syntax error and never
// reaches the runner.
ArgCheck seconds(std::string what) {
    return [what](const Word& w) -> std::optional<std::string> {
        if (isSeconds(w)) return std::nullopt;
        return what + " " + kSecondsRule;
    };
}
// A quoted word never matches, even with the right letters. The list in the error comes in the
// set's sorted order, not the order written in the table: for the buttons it reads
// act|left|right|up.
ArgCheck oneOf(std::set<std::string> options) {
    return [options](const Word& w) -> std::optional<std::string> {
        if (!w.quoted && options.count(w.text)) return std::nullopt;
        std::string list;
        for (const auto& o : options) list += (list.empty() ? "" : "|") + o;
        return list;
    };
}
ArgCheck word(std::string what) {
    return [what](const Word& w) -> std::optional<std::string> {
        if (isPlain(w)) return std::nullopt;
        return what;
    };
}
// Only the quotes matter, so "" is accepted and stands for an empty text.
ArgCheck quoted(std::string what) {
    return [what](const Word& w) -> std::optional<std::string> {
        if (w.quoted) return std::nullopt;
        return what + " in double quotes";
    };
}
// The quotes choose the type: 5 is the integer and "5" the string. The runner reads the same flag
// to decide between setInt and setString, so a bare word that is no integer has no meaning and is
// refused.
ArgCheck intOrString(std::string what) {
    return [what](const Word& w) -> std::optional<std::string> {
        if (w.quoted || isInt(w)) return std::nullopt;
        return what + " (a whole number or a \"string\")";
    };
}
// Differs from word() in letting "" through, which is how a scenario writes a death without a tag.
ArgCheck tagOrEmpty() {
    return [](const Word& w) -> std::optional<std::string> {
        if (w.quoted || !w.text.empty()) return std::nullopt;
        return std::string("a die tag (\"\" for none)");
    };
}
// The plus is required and the rest must be a number: "+180" passes, while "180" and a lone "+" do
// not. The runner relies on this when it skips the first character before converting.
ArgCheck relativeSeconds() {
    return [](const Word& w) -> std::optional<std::string> {
        if (!w.quoted && w.text.size() > 1 && w.text[0] == '+' && isNumber(Word{w.text.substr(1), false}))
            return std::nullopt;
        return std::string("+SECONDS (e.g. +180)");
    };
}
// The size test refuses a bare ".png", so the shortest name is like "a.png" with five characters.
// The runner appends the name to the screenshot folder, which is why a slash or ".." is refused.
ArgCheck pngName() {
    return [](const Word& w) -> std::optional<std::string> {
        const auto& t = w.text;
        if (t.size() > 4 && t.compare(t.size() - 4, 4, ".png") == 0 && t.find('/') == std::string::npos &&
            t.find("..") == std::string::npos)
            return std::nullopt;
        return std::string("NAME.png (a file name, no folders)");
    };
}

// The shape of one command or expectation. Arguments are matched by position, the required ones
// first and then the optional ones in order, so an optional argument can only be given if those
// before it are. The usage text is quoted in the errors.
struct Form {
    std::string usage;
    std::vector<ArgCheck> required;
    std::vector<ArgCheck> optional;
};

// The same four names are the keys of the runner's button table, which it reads with at(); a name
// added only here would parse and then throw during the play.
const std::set<std::string> kButtons{"left", "right", "up", "act"};

// The commands by their first word. Each needs an action of the same name in Runner::exec(),
// except repeat and end, which parse() uses up itself. expect and until are absent because their
// arguments are checked as an expectation.
const std::map<std::string, Form>& commandForms() {
    static const std::map<std::string, Form> forms{
        {"seed", {"seed N", {integer("N")}, {}}},
        {"mode", {"mode desktop|phone", {oneOf({"desktop", "phone"})}, {}}},
        {"lang", {"lang Chinese|English", {oneOf({"Chinese", "English"})}, {}}},
        {"record", {"record KEY INT|\"STRING\"", {word("KEY"), intOrString("value")}, {}}},
        {"clear", {"clear KEY", {word("KEY")}, {}}},
        {"play", {"play N", {integer("N")}, {}}},
        {"wait", {"wait SECONDS", {seconds("SECONDS")}, {}}},
        {"hold", {"hold left|right|up|act", {oneOf(kButtons)}, {}}},
        {"release", {"release left|right|up|act", {oneOf(kButtons)}, {}}},
        {"press", {"press BUTTON SECONDS", {oneOf(kButtons), seconds("SECONDS")}, {}}},
        {"key", {"key NAME down|up",
                 {oneOf({"left", "right", "up", "down", "w", "s", "a", "d", "space", "escape", "return"}),
                  oneOf({"down", "up"})},
                 {}}},
        {"pad", {"pad BUTTON down|up",
                 {oneOf({"a", "b", "x", "y", "start", "back", "dpup", "dpdown", "dpleft", "dpright", "stickleft",
                         "stickright", "stickup", "stickdown"}),
                  oneOf({"down", "up"})},
                 {}}},
        {"tap", {"tap PATH", {word("PATH")}, {}}},
        {"tapname", {"tapname NAME", {word("NAME")}, {}}},
        {"drag", {"drag PATH DX DY [SECONDS]", {word("PATH"), number("DX"), number("DY")}, {seconds("SECONDS")}}},
        {"type", {"type PATH \"TEXT\"", {word("PATH"), quoted("TEXT")}, {}}},
        {"focus", {"focus lost|gained", {oneOf({"lost", "gained"})}, {}}},
        {"clock", {"clock +SECONDS", {relativeSeconds()}, {}}},
        {"teleport", {"teleport X Y", {number("X"), number("Y")}, {}}},
        {"touch", {"touch PATH", {word("PATH")}, {}}},
        {"die", {"die TAG SECONDS [laugh]", {tagOrEmpty(), seconds("SECONDS")}, {oneOf({"laugh"})}}},
        {"screenshot", {"screenshot NAME.png", {pngName()}, {}}},
        {"debug-draw", {"debug-draw on|off", {oneOf({"on", "off"})}, {}}},
        {"repeat", {"repeat N", {integer("N")}, {}}},
        {"end", {"end", {}, {}}},
    };
    return forms;
}

// The expectations by kind. Runner::check() finds its handler by the same key with at(), so a kind
// added here needs one there, and the handler may index arguments only as far as the form requires
// them.
const std::map<std::string, Form>& expectationForms() {
    static const std::map<std::string, Form> forms{
        {"state", {"state start|playing|end", {oneOf({"start", "playing", "end"})}, {}}},
        {"chapter", {"chapter N", {integer("N")}, {}}},
        {"record", {"record KEY INT|\"STRING\"|absent", {word("KEY"), intOrString("value or absent")}, {}}},
        {"active", {"active PATH true|false", {word("PATH"), oneOf({"true", "false"})}, {}}},
        {"exists", {"exists PATH", {word("PATH")}, {}}},
        {"gone", {"gone PATH", {word("PATH")}, {}}},
        {"name", {"name PATH NAME", {word("PATH"), word("NAME")}, {}}},
        {"file", {"file NAME", {word("NAME")}, {}}},
        {"nofile", {"nofile NAME", {word("NAME")}, {}}},
        {"log", {"log \"TEXT\"", {quoted("TEXT")}, {}}},
        {"sound", {"sound NAME", {word("NAME")}, {}}},
        {"nosound", {"nosound NAME", {word("NAME")}, {}}},
        {"text", {"text PATH \"TEXT\"", {word("PATH"), quoted("TEXT")}, {}}},
        {"lines", {"lines PATH N", {word("PATH"), integer("N")}, {}}},
        {"near", {"near PATH X Y [TOL]", {word("PATH"), number("X"), number("Y")}, {number("TOL")}}},
        {"locked", {"locked true|false", {oneOf({"true", "false"})}, {}}},
        {"drawn", {"drawn PATH true|false", {word("PATH"), oneOf({"true", "false"})}, {}}},
        {"above", {"above PATH OTHER", {word("PATH"), word("OTHER")}, {}}},
        {"overlap", {"overlap PATH OTHER true|false", {word("PATH"), word("OTHER"), oneOf({"true", "false"})}, {}}},
        {"inside", {"inside PATH MARGIN", {word("PATH"), number("MARGIN")}, {}}},
        {"faces", {"faces PATH OTHER", {word("PATH"), word("OTHER")}, {}}},
        {"within", {"within PATH OTHER MARGIN", {word("PATH"), word("OTHER"), number("MARGIN")}, {}}},
        {"ring", {"ring NAME|none", {word("NAME")}, {}}},
    };
    return forms;
}

// "record KEY absent" is the one place a bare word stands for a value.
bool recordAbsent(const std::vector<Word>& args) { return args.size() == 2 && !args[1].quoted && args[1].text == "absent"; }

// Returns nothing when the arguments fit, otherwise the message for the first one that does not.
std::optional<std::string> checkArgs(const Form& form, const std::vector<Word>& args, bool isRecordExpectation) {
    // The count comes first because the loop below indexes the two check lists by it without
    // looking again.
    if (args.size() < form.required.size() || args.size() > form.required.size() + form.optional.size())
        return "expected " + form.usage;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the expectation may say absent. The record command sets a value, so there the same
        // bare word goes to intOrString() and is refused.
        if (isRecordExpectation && i == 1 && recordAbsent(args)) continue;
        // Past the required checks the index continues in the optional ones: for "near PATH 1 2
        // 0.5" the word 0.5 has i = 3, three checks are required, so it gets optional[0].
        const auto& check = i < form.required.size() ? form.required[i] : form.optional[i - form.required.size()];
        if (auto want = check(args[i])) return "expected " + form.usage + ": argument " + std::to_string(i + 1) +
                                               " \"" + args[i].text + "\" should be " + *want;
    }
    return std::nullopt;
}

// Fills `out` and returns nothing on success. On an argument error `out` is already filled, so the
// caller must look at the result before using it.
std::optional<std::string> parseExpectation(const std::vector<Word>& words, Expectation& out) {
    if (words.empty()) {
        std::string kinds;
        for (const auto& [k, f] : expectationForms()) kinds += (kinds.empty() ? "" : ", ") + k;
        return "expected an expectation (" + kinds + ")";
    }
    const auto& forms = expectationForms();
    // A quoted first word is looked up as an empty string, which is no key of the table, so
    // "state" in quotes is reported as unknown.
    auto it = forms.find(words[0].quoted ? std::string() : words[0].text);
    if (it == forms.end()) {
        std::string kinds;
        for (const auto& [k, f] : forms) kinds += (kinds.empty() ? "" : ", ") + k;
        return "unknown expectation \"" + words[0].text + "\" (expected one of " + kinds + ")";
    }
    out.kind = it->first;
    out.args.assign(words.begin() + 1, words.end());
    return checkArgs(it->second, out.args, out.kind == "record");
}

// Commands that set things up before the play. They go to the prelude only while no other command
// has come; later ones are ordinary commands, except seed, which is then an error.
const std::set<std::string> kPreludeCommands{"mode", "lang", "seed", "record", "clear"};

// A block of lines between `repeat N` and its `end`, unrolled when it closes.
// Each copy keeps the line numbers of the file, so a failure names the line.
constexpr long long kMaxRepeat = 100000;
// The limit on one count is not enough, because nested repeats multiply: two levels of 100000
// would make ten thousand million commands. This bounds the unrolled list itself.
constexpr std::size_t kMaxCommands = 1000000;

// `line` is where the repeat stands, so that errors found at its end, or at the end of the file,
// can point back to it.
struct RepeatBlock {
    int line = 0;
    long long times = 0;
    std::vector<Command> body;
};

// Cuts the line at the first # that starts a word outside quotes and has no digit after it. In
// "tap #3/x # note" the first # stays and the second one cuts. It runs for the words and again for
// the source text shown in reports.
std::string stripComment(const std::string& line) {
    bool inQuote = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // An escaped character is skipped whole, or the quote in \" would end the quoted part and
        // a later # inside the text would cut it.
        if (inQuote && c == '\\' && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (c == '"') inQuote = !inQuote;
        // "#3" inside or at the start of a path is a child index, not a comment.
        const bool wordStart = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
        // isdigit() is undefined for negative values, and a plain char from a UTF-8 text can be
        // negative, hence the cast.
        const bool indexFollows = i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]));
        if (c == '#' && !inQuote && wordStart && !indexFollows) return line.substr(0, i);
    }
    return line;
}

// The carriage return is trimmed too, since getline leaves it on the lines of a file with Windows
// line ends.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<std::vector<Word>> splitWords(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    const std::string text = stripComment(line);
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        Word w;
        // Quotes open a group only at the start of a word; further in they are ordinary
        // characters. A closing quote ends the word at once, so "a"b gives two words, the first
        // quoted. The flag is kept because "" and "5" mean something else than nothing and 5.
        if (text[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i++];
                // The character after a backslash is taken as it stands, so \" gives a quote, and
                // \n gives the letter n, not a line break.
                if (c == '\\' && i < text.size()) {
                    w.text += text[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w.text += c;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') w.text += text[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

std::variant<Script, SyntaxError> parse(const std::string& text, const std::string& fileName) {
    Script script;
    script.file = fileName;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool inPrelude = true;
    std::vector<RepeatBlock> open;
    // New commands go to the innermost open repeat, or to the script when none is open. It is
    // evaluated on each call because `open` grows and shrinks.
    const auto target = [&]() -> std::vector<Command>& { return open.empty() ? script.commands : open.back().body; };
    while (std::getline(in, raw)) {
        ++lineNo;
        auto words = splitWords(raw);
        if (!words) return SyntaxError{fileName, lineNo, "a double quote is not closed"};
        if (words->empty()) continue;
        Command cmd;
        cmd.line = lineNo;
        // The line as written, without its comment; the runner prints it behind ok and FAIL.
        cmd.source = trim(stripComment(raw));
        const Word head = words->front();
        cmd.name = head.text;
        cmd.args.assign(words->begin() + 1, words->end());
        if (head.quoted) return SyntaxError{fileName, lineNo, "expected a command, found a quoted word"};

        if (cmd.name == "expect" || cmd.name == "until") {
            std::vector<Word> rest = cmd.args;
            // max counts only as the unquoted word before the last. "until state playing max 5"
            // has max at index 2 of 4, so the limit becomes 5 and "state playing" is left as the
            // expectation. Without it maxSeconds stays unset and the runner takes its default.
            if (cmd.name == "until" && rest.size() >= 2 && !rest[rest.size() - 2].quoted &&
                rest[rest.size() - 2].text == "max") {
                if (!isSeconds(rest.back()))
                    return SyntaxError{fileName, lineNo, "expected max SECONDS " + kSecondsRule + " at the end of until"};
                cmd.maxSeconds = std::strtod(rest.back().text.c_str(), nullptr);
                rest.resize(rest.size() - 2);
            }
            Expectation e;
            if (auto err = parseExpectation(rest, e)) return SyntaxError{fileName, lineNo, *err};
            cmd.expectation = std::move(e);
        } else {
            const auto& forms = commandForms();
            auto it = forms.find(cmd.name);
            if (it == forms.end()) return SyntaxError{fileName, lineNo, "unknown command \"" + cmd.name + "\""};
            if (auto err = checkArgs(it->second, cmd.args, false)) return SyntaxError{fileName, lineNo, *err};
        }

        if (cmd.name == "repeat") {
            // Cannot throw: the form's integer check has already proved that the text fits a long
            // long.
            const long long times = std::stoll(cmd.args[0].text);
            if (times < 1 || times > kMaxRepeat)
                return SyntaxError{fileName, lineNo,
                                   "expected repeat N with N from 1 to " + std::to_string(kMaxRepeat)};
            // A repeat ends the prelude, so a mode or lang inside the block stays in its body and
            // runs on each pass.
            inPrelude = false;
            open.push_back({lineNo, times, {}});
            continue;
        }
        if (cmd.name == "end") {
            if (open.empty()) return SyntaxError{fileName, lineNo, "end without a repeat"};
            // The block is taken off the stack before target() is asked, so `into` is the list
            // around it and not the body being copied.
            RepeatBlock block = std::move(open.back());
            open.pop_back();
            std::vector<Command>& into = target();
            // Checked before copying, so an oversized repeat costs no memory. A body of 20
            // commands repeated 60000 times makes 1200000 and fails. The error names the line of
            // the repeat, not of its end.
            if (block.body.size() * static_cast<std::size_t>(block.times) > kMaxCommands - into.size())
                return SyntaxError{fileName, block.line,
                                   "repeat makes more than " + std::to_string(kMaxCommands) + " commands"};
            for (long long i = 0; i < block.times; ++i) into.insert(into.end(), block.body.begin(), block.body.end());
            continue;
        }

        if (inPrelude && kPreludeCommands.count(cmd.name)) {
            script.prelude.push_back(std::move(cmd));
        } else {
            // Reached once the prelude is over, which includes the inside of any repeat block.
            if (cmd.name == "seed")
                return SyntaxError{fileName, lineNo, "seed only works before the first other command"};
            inPrelude = false;
            target().push_back(std::move(cmd));
        }
    }
    // With several blocks open, the innermost one is named.
    if (!open.empty()) return SyntaxError{fileName, open.back().line, "repeat is not closed by end"};
    return script;
}

}  // namespace tv::scenario
