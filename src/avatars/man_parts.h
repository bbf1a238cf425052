#pragma once
#include <string_view>

#include "platform/scene/script.h"

namespace tv {

// The line man's head: it dies as the rest of him does, and its trigger "p7"
// (the exit) holds it there and opens the choice of the chapter's end.
class ManHead : public ComponentOf<ManHead, Script> {
public:
    static constexpr std::string_view kType = "ManHead";
    void onTriggerEnter(const Contact& c) override;
    void onCollisionEnter(const Contact& c) override;
};

// The line man's body: it dies as the rest of him does.
class ManBody : public ComponentOf<ManBody, Script> {
public:
    static constexpr std::string_view kType = "ManBody";
    void onTriggerEnter(const Contact& c) override;
    void onCollisionEnter(const Contact& c) override;
};

}  // namespace tv
