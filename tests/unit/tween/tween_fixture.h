#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/system/random.h"
#include "platform/tween/tween_engine.h"

namespace tv {

// An engine, a scene with one node "n" in it, and a record of what the callbacks said.
class TweenTest : public testing::Test {
protected:
    TweenTest() : engine(random) {
        node = scene.root().addChild(Node::create("n"));
    }

    // Runs `frames` updates of dt each.
    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.update(dt);
    }

    Tween::Callback say(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    Random random{7};
    TweenEngine engine;
    Scene scene;
    Node* node = nullptr;
    std::vector<std::string> events;
};

}  // namespace tv
