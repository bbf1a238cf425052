/*
 * Common ground for the physics tests: a scene with a flat world, short builders for nodes, and a
 * script that records contacts. A test builds nodes with add, box and body, attaches listen where
 * it wants to hear, then calls steps, which moves the world and delivers its contacts into the
 * shared heard list.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/script.h"

namespace tv::physics_test {

// In seconds: 50 steps make one second of play.
constexpr float kStep = 0.02f;

// Names are copied, not node pointers, so a record can still be read after its nodes are
// destroyed.
struct Heard {
    std::string self, other;
    bool trigger;
    Vec2 point, normal;
};

// Writes down every contact it hears; `action` runs after, to change the scene.
class Listener : public ComponentOf<Listener, Script> {
public:
    static constexpr std::string_view kType = "Listener";
    Listener(std::vector<Heard>* heard, std::function<void(const Contact&)> action = {})
        : heard_(heard), action_(std::move(action)) {}
    void onTriggerEnter(const Contact& c) override { note(c, true); }
    void onCollisionEnter(const Contact& c) override { note(c, false); }

private:
    void note(const Contact& c, bool trigger) {
        // Recorded before the action runs, because the action may rename or destroy c.other.
        heard_->push_back({node()->name(), c.other->name(), trigger, c.point, c.normal});
        if (action_) action_(c);
    }
    // Not owned: the vector must outlive the script.
    std::vector<Heard>* heard_;
    std::function<void(const Contact&)> action_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Node* add(const std::string& name, Vec2 at, Node* parent = nullptr) {
        auto* n = (parent ? parent : &scene.root())->addChild(Node::create(name));
        n->localPosition = {at, 0};
        return n;
    }
    Node* box(const std::string& name, Vec2 at, Vec2 size, Node* parent = nullptr) {
        Node* n = add(name, at, parent);
        n->add<BoxCollider>()->size = size;
        return n;
    }
    Rigidbody* body(Node* n, BodyType type = BodyType::Dynamic, float gravityScale = 1) {
        auto* rb = n->add<Rigidbody>();
        rb->setType(type);
        rb->gravityScale = gravityScale;
        return rb;
    }
    // Every call adds another Listener, so calling it twice on a node records each contact twice.
    Listener* listen(Node* n, std::function<void(const Contact&)> action = {}) {
        return n->add<Listener>(&heard, std::move(action));
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(kStep);
            world.dispatchContacts();
        }
    }
    std::vector<LogLine> errorsSince(std::uint64_t from) const {
        std::vector<LogLine> out;
        for (auto& line : logger().since(from))
            if (line.level == LogLevel::Error) out.push_back(line);
        return out;
    }

    Scene scene;
    // Declared after scene, which it is built on, so that it is also destroyed before it.
    PhysicsWorld world{scene, PhysicsWorldKind::Flat};
    std::vector<Heard> heard;
};

}  // namespace tv::physics_test
