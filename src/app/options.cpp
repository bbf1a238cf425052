/*
 * Turns the command line into an Options value and writes the help text, both from one table of
 * flags. The parser looks each argument up in the table, settles whether it has a value, and hands
 * that to the entry's function, which stores it or returns a message. The first problem ends the
 * parsing and is returned as an OptionError, so callers have no exception to catch. A flag added
 * to the table is both accepted and listed in the help.
 */
#include "app/options.h"

#include <functional>
#include <map>

#include "app/time_span.h"

namespace tv::app {

namespace {

// One command-line flag. The apply function returns nothing on success and the message for the
// user on failure; a flag that takes no value is handed an empty string.
struct Flag {
    bool takesValue;
    std::string help;
    std::function<std::optional<std::string>(Options&, const std::string&)> apply;
};

// Built on the first call and shared afterwards. The map sorts by name, so the help lists flags
// alphabetically whatever their order here.
const std::map<std::string, Flag>& flags() {
    static const std::map<std::string, Flag> table{
        {"--headless",
         {false, "run without a window (software drawing, no audio device)",
          [](Options& o, const std::string&) -> std::optional<std::string> {
              o.headless = true;
              return std::nullopt;
          }}},
        {"--phone",
         {false, "start in phone mode (on-screen buttons only, no key labels)",
          [](Options& o, const std::string&) -> std::optional<std::string> {
              o.phone = true;
              return std::nullopt;
          }}},
        {"--debug-draw",
         {false, "draw collider outlines, body types and names over the frame (F3 in the window)",
          [](Options& o, const std::string&) -> std::optional<std::string> {
              o.debugDraw = true;
              return std::nullopt;
          }}},
        {"--verbose",
         {false, "in the window, print the whole log on stderr (it always goes to DATA-DIR/logs)",
          [](Options& o, const std::string&) -> std::optional<std::string> {
              o.verbose = true;
              return std::nullopt;
          }}},
        {"--help",
         {false, "show this help",
          [](Options& o, const std::string&) -> std::optional<std::string> {
              o.help = true;
              return std::nullopt;
          }}},
        {"--seconds",
         {true, "N: with --headless and no --script, run N simulated seconds (default 10)",
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              try {
                  std::size_t used = 0;
                  o.seconds = std::stod(v, &used);
                  // stod stops at the first character it cannot read, so the count of used
                  // characters must match the length: "5s" uses 1 of 2 and is refused. Text with
                  // no number, or one too large, makes stod throw, and the same handler answers
                  // all these cases.
                  if (used != v.size() || !isTimeSpan(o.seconds)) throw std::invalid_argument(v);
              } catch (const std::exception&) {
                  return "--seconds expects a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                         ", got \"" + v + "\"";
              }
              return std::nullopt;
          }}},
        {"--data-dir",
         {true, "DIR: the store and death pictures folder (made if absent)",
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              // The path is stored as typed, with no look at the disk here; the other path flags
              // do the same.
              o.dataDir = v;
              return std::nullopt;
          }}},
        {"--script",
         {true, "FILE.scn: play a scenario headless and report its expectations",
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.script = v;
              return std::nullopt;
          }}},
        {"--screenshots",
         {true, "DIR: where scenario screenshots go (default: DATA-DIR/screenshots)",
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.screenshots = v;
              return std::nullopt;
          }}},
        {"--content",
         {true, "DIR: the content folder (scene.json, templates/, ...)",
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.content = v;
              return std::nullopt;
          }}},
        {"--renderer",
         {true, "software|gl: how the window draws (default: software; gl needs a GPU to pay off)",
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              const auto renderer = tv::windowRendererNamed(v);
              // An unknown name leaves before the assignment, so the option holds only a renderer
              // that the lookup knows.
              if (!renderer) return "--renderer expects software or gl, got \"" + v + "\"";
              o.renderer = *renderer;
              return std::nullopt;
          }}},
        {"--font",
         {true, "FILE: the font to draw texts with (default: WenQuanYi Micro Hei)",
          [](Options& o, const std::string& v) -> std::optional<std::string> {
              o.font = v;
              return std::nullopt;
          }}},
    };
    return table;
}

}  // namespace

// A flag given twice is applied twice, so the later value wins. --help is merely recorded and
// parsing goes on, so a bad argument beside it is still reported.
std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first equals sign only, so "--content=/a=b" gives the value "/a=b".
        // "--content=" counts as a value too, an empty one, and does not take the next argument.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto it = flags().find(name);
        // Quotes the argument as typed, with any "=value" part, since name has been cut by now.
        if (it == flags().end()) return OptionError{"unknown option \"" + args[i] + "\""};
        const Flag& f = it->second;
        if (f.takesValue && !value) {
            if (i + 1 >= args.size()) return OptionError{name + " needs a value"};
            // Moving i on keeps the value from being read as a flag in the next round. It is taken
            // as it stands, even when it begins with dashes.
            value = args[++i];
        } else if (!f.takesValue && value) {
            return OptionError{name + " takes no value"};
        }
        if (auto err = f.apply(o, value.value_or(""))) return OptionError{*err};
    }
    // Checked after the loop so that the two flags may come in either order.
    if (o.script && !o.headless) return OptionError{"--script needs --headless"};
    return o;
}

std::string usage() {
    std::string out =
        "usage: tumbleverse [options]\n"
        "  Plays Tumbleverse in a window. With --headless it runs without a display:\n"
        "  tumbleverse --headless --data-dir DIR --script FILE.scn [--screenshots DIR]\n\n"
        "options:\n";
    for (const auto& [name, f] : flags()) {
        std::string left = "  " + name + (f.takesValue ? " VALUE" : "");
        // Pads the left column to 22 characters but always leaves two spaces before the help.
        // "--headless" with its indent is 12 long and is filled to 22; "--screenshots VALUE" is 21
        // and grows to 23, one column past the rest.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        out += left + f.help + "\n";
    }
    // This part is plain text and does not come from the table, so a change to the keys or the
    // save folder has to be made here by hand.
    out +=
        "\nsaves:\n"
        "  Progress (store.db), settings (settings.txt), death pictures and logs live in the\n"
        "  data folder: --data-dir, else $XDG_DATA_HOME/Tumbleverse/tumbleverse/ (usually\n"
        "  ~/.local/share/Tumbleverse/tumbleverse/).\n"
        "\nkeys:\n"
        "  A/D or Left/Right walk, W or Up jumps, Space acts\n"
        "  Arrows move the focus on menus, Enter or Space presses it\n"
        "  Escape goes back; in play it pauses (volume, language, full screen)\n"
        "  F11 or Alt+Enter full screen, F3 collider overlay\n"
        "\ngame controller:\n"
        "  stick or d-pad walk and move the focus, A jumps and presses,\n"
        "  X or B acts (B goes back on menus), Start pauses\n";
    return out;
}

}  // namespace tv::app
