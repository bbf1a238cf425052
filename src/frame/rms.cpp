/*
 * Loads stored strings by ascending index; the first missing key ends the copy.
 */
#include "frame/rms.h"

#include "frame/tool.h"

namespace tv {

void Rms::onStart() {
    for (std::size_t i = 0; i < rms.size(); ++i) {
        const std::string key = "level" + std::to_string(i);
        if (!Tool::hasRecord(key)) break;
        rms[i] = Tool::getRecordString(key, "");
    }
}

}  // namespace tv
