#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/components.h"
#include "platform/scene/scene.h"
#include "platform/scene/view.h"

namespace tv::testing {

// Pointer ids the tests press with: the mouse and two fingers.
constexpr int kMouse = 0;
constexpr int kFinger = 1;
constexpr int kThumb = 2;

// A canvas at the world origin with scale 0.01 under the default camera, so a
// canvas-local point (x, y) is design pixel (568 + x, 320 - y) on screen.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        auto c = Node::create("Canvas");
        c->localScale = {0.01f, 0.01f, 1};
        canvas = scene.root().addChild(std::move(c));
    }

    static Vec2 at(float x, float y) { return {568 + x, 320 - y}; }

    // A button node with an Image of `size` pixels at canvas-local `pos`, whose
    // events are written to `events` as "name:event".
    Node* button(const std::string& name, Vec2 pos, Vec2 size = {100, 100}, Node* parent = nullptr) {
        Node* n = (parent ? parent : canvas)->addChild(Node::create(name));
        n->localPosition = {pos};
        n->add<Image>()->size = size;
        record(*n->add<Button>(), name);
        return n;
    }

    void record(Button& b, const std::string& name) {
        const std::pair<const char*, Signal<>*> signals[] = {
            {"press", &b.onPress}, {"release", &b.onRelease}, {"click", &b.onClick},
            {"enter", &b.onEnter}, {"leave", &b.onLeave},
        };
        for (auto [what, signal] : signals)
            signal->add([this, name, what = std::string(what)] { events.push_back(name + ":" + what); });
    }

    std::vector<std::string> take() { return std::exchange(events, {}); }

    void down(int id, Vec2 p) { input.pointerDown(id, p, scene, view); }
    void move(int id, Vec2 p) { input.pointerMove(id, p, scene, view); }
    void up(int id, Vec2 p) { input.pointerUp(id, p, scene, view); }

    Scene scene;
    ViewMapping view;
    Input input;
    Node* canvas = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace tv::testing
