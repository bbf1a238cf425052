#pragma once
#include <array>
#include <string>

#include "platform/scene/script.h"

namespace tv {

// A debugging aid: at start it copies the chapter checkpoint lists "level0",
// "level1", ... into `rms`, stopping at the first chapter without a list.
class Rms : public ComponentOf<Rms, Script> {
public:
    static constexpr std::string_view kType = "Rms";
    std::array<std::string, 20> rms;
    void onStart() override;
};

}  // namespace tv
