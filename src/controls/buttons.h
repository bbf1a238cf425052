#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "platform/scene/math.h"
#include "platform/scene/script.h"

namespace tv {

class Input;
class Node;

// Makes the node's Button (added when it has none) keep a held flag: press and
// enter set it, leave and release clear it; `released` follows a release.
void holdButton(Node& node, std::function<void(bool)> set, std::function<void()> released = {});

// Whether any of the keys has the edge (Input::keyPressed or Input::keyReleased) this frame.
bool anyKey(std::span<const std::string_view> keys, bool (Input::*edge)(std::string_view) const);

// The four control buttons only keep "held" flags that the avatars read; the
// act button also runs the action its current name selects when a press ends.
class Left : public ComponentOf<Left, Script> {
public:
    static constexpr std::string_view kType = "Left";
    static bool isDown;
    void onStart() override;
    void onUpdate(float dt) override;
};

class Right : public ComponentOf<Right, Script> {
public:
    static constexpr std::string_view kType = "Right";
    static bool isDown;
    void onStart() override;
    void onUpdate(float dt) override;
};

class Up : public ComponentOf<Up, Script> {
public:
    static constexpr std::string_view kType = "Up";
    static bool isDown;
    void onStart() override;
    void onUpdate(float dt) override;
};

class Act : public ComponentOf<Act, Script> {
public:
    static constexpr std::string_view kType = "Act";
    static bool isDown;
    static int sign;
    void onStart() override;
    void onUpdate(float dt) override;
    // The release action, by the chapter's table and the button's current name.
    static void release();

    // What the chapters' gun rows are made of: a bullet from the templates fired
    // from pt0 along dir; one straight ahead of the player; the 0.5 s cool-down.
    static void fireBullet(Vec2 pt0, int dir);
    static void shoot();
    static void coolDown();
};

// Walks the player right while held.
class Bts : public ComponentOf<Bts, Script> {
public:
    static constexpr std::string_view kType = "Bts";
    bool isDown = false;
    void onStart() override;
    void onUpdate(float dt) override;
};

}  // namespace tv
