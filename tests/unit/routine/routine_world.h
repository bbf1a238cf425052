#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/routine/routine.h"
#include "platform/routine/routines.h"
#include "platform/scene/scene.h"

namespace tv::testing_routines {

using Trace = std::vector<std::string>;

// Clears a flag when the frame that holds it is released.
struct FrameAlive {
    bool* alive;
    explicit FrameAlive(bool* flag) : alive(flag) { *alive = true; }
    FrameAlive(const FrameAlive&) = delete;
    ~FrameAlive() { *alive = false; }
};

// A scene and its routines driven through the frame's fixed points, with the
// passes marked in the trace ("| step", "| time", "| end").
class RoutineWorld : public ::testing::Test {
protected:
    Node* node(const std::string& name) { return scene.root().addChild(Node::create(name)); }

    void frame(int physicsSteps = 1, double dt = 1.0 / 60) {
        time += dt;
        for (int i = 0; i < physicsSteps; ++i) {
            trace.push_back("| step");
            routines.resumePhysicsStep();
        }
        trace.push_back("| time");
        routines.resumeTime(time);
        trace.push_back("| end");
        routines.resumeEndOfFrame();
        scene.flushDestroyed();
    }

    std::vector<std::string> errorsSince(std::uint64_t seq) const {
        std::vector<std::string> out;
        for (const auto& line : logger().since(seq))
            if (line.level != LogLevel::Log) out.push_back(line.text);
        return out;
    }

    Scene scene;
    double time = 0;
    Trace trace;
    Routines routines{[this] { return time; }};
};

}  // namespace tv::testing_routines
