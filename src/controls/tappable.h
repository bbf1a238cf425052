#pragma once
#include "platform/scene/script.h"

namespace tv {

// Marks a scene button whose click goes to the click dispatch with its own
// object: the wiring the screens' buttons carry in content.
class Tappable : public ComponentOf<Tappable, Script> {
public:
    static constexpr std::string_view kType = "Tappable";
    void onStart() override;
};

}  // namespace tv
