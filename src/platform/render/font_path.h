#pragma once
#include <optional>
#include <string>

namespace tv {

// Where the game looks for its font when none is given.
struct FontSearch {
    std::string preferred = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::string root = "/usr/share/fonts";
    std::string stem = "wqy-microhei";  // any file under root whose name starts so
};

// The font file to use: the override when given (it must exist), else the
// preferred file, else the first match found under the search root. When
// nothing is found `whyNot` names what was looked for.
std::optional<std::string> findFont(const std::optional<std::string>& override, std::string* whyNot = nullptr,
                                    const FontSearch& search = {});

}  // namespace tv
