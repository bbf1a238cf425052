#pragma once
#include <string>

#include "platform/scene/script.h"

namespace tv {

// A scene button that calls one of the controller's operations no script calls
// (the help panel, the mail link, the share bonus), named by `call`. Its taps
// go through the same lock and click sound as every other tap.
class SceneCall : public ComponentOf<SceneCall, Script> {
public:
    static constexpr std::string_view kType = "SceneCall";
    std::string call;
    void describe(FieldVisitor& v) override;
    void onStart() override;
    // Runs the call by its exact name; an unknown name is logged.
    static void run(const std::string& call);
};

}  // namespace tv
