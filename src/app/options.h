#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/render_target.h"

namespace tv::app {

struct Options {
    bool headless = false;
    bool phone = false;  // the launch mode: phone behaviour instead of desktop keys
    bool debugDraw = false;
    bool verbose = false;  // the window prints its whole log, not only warnings and errors
    bool help = false;
    double seconds = 10;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshots;
    std::optional<std::filesystem::path> content;
    std::optional<std::string> font;
    tv::WindowRenderer renderer = tv::kDefaultWindowRenderer;
};

struct OptionError {
    std::string message;
};

std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace tv::app
