#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tv::scenario {

struct Word {
    std::string text;
    bool quoted = false;  // written in double quotes: always a string
};

// What an expectation checks; shared by `expect` and `until`.
struct Expectation {
    std::string kind;          // "state", "record", "near", ...
    std::vector<Word> args;    // the words after the kind
};

struct Command {
    int line = 0;
    std::string source;        // the line as written, without its comment
    std::string name;          // "wait", "expect", "hold", ...
    std::vector<Word> args;    // the words after the name
    std::optional<Expectation> expectation;  // for expect and until
    std::optional<double> maxSeconds;        // for until
};

struct Script {
    std::string file;
    std::vector<Command> prelude;   // set-up lines that run before start-up
    std::vector<Command> commands;  // everything else, in order
};

struct SyntaxError {
    std::string file;
    int line = 0;
    std::string message;
    std::string describe() const { return file + ":" + std::to_string(line) + ": " + message; }
};

}  // namespace tv::scenario
