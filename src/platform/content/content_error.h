#pragma once
#include <string>

namespace tv {

// Why a content file could not be loaded: the file, the JSON path inside it
// ("/children/3/components/0/size") and what was expected there.
struct ContentError {
    std::string file;
    std::string jsonPath;
    std::string message;

    std::string describe() const {
        return file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + message;
    }
};

}  // namespace tv
