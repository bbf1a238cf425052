/*
 * Exercises the Tool calls that move the camera, place objects at it or test against its view.
 * Moves are animations: the call returns at once, and the camera arrives only as run() advances
 * the frames. A visit to a camera point also locks the input and is remembered by the point's
 * name.
 */
#include "support/game_content/tool/tool_engine.h"

using namespace tv;

namespace {

class ToolCamera : public tooltest::ToolEngine {
protected:
    // Reads the position afresh on each call, since the camera moves between checks.
    Vec3 cam() { return Tool::camera()->position(); }
};

}  // namespace

TEST_F(ToolCamera, TheCameraIsTheScenesActiveCamera) {
    EXPECT_EQ(Tool::camera(), eng().scene().root().findChild("Main Camera"));
}

TEST_F(ToolCamera, ACameraPointIsVisitedOnceUnlessAlways) {
    // The result is the length of the move in seconds, or 0 when the point was already visited.
    // The input lock is shorter, 1 s against 1.5.
    EXPECT_FLOAT_EQ(Tool::fixedCam("p1", false, true), 1.5f);
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_FLOAT_EQ(InputManager::getLockTime_second(), 1.0f);
    run(0.75f);
    // Halfway through, OutQuart has covered 1 - 0.5^4 = 0.9375 of the way, so y is about 1.88 of
    // 2.
    EXPECT_GT(cam().y, 1.0f);  // OutQuart: most of the way after half the time
    EXPECT_LT(cam().y, 2.0f);
    run(0.75f);
    EXPECT_NEAR(cam().x, 3, 1e-4);
    EXPECT_NEAR(cam().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(cam().z, -10);

    // The camera goes back and the lock is cleared, so that a refused visit shows as no movement
    // and no new lock.
    Tool::camera()->setPosition({0, 0, -10});
    InputManager::lockScreen(0, true);
    EXPECT_EQ(Tool::fixedCam("p1", false, true), 0.0f);
    EXPECT_FALSE(InputManager::isLock);
    run(1.6f);
    EXPECT_EQ(cam().y, 0.0f);

    EXPECT_FLOAT_EQ(Tool::fixedCam("p1", true, true), 1.5f);
    EXPECT_TRUE(InputManager::isLock);
    run(1.6f);
    EXPECT_NEAR(cam().y, 2, 1e-4);
    EXPECT_EQ(Tool::pre_name, "p1");
}

TEST_F(ToolCamera, ACameraPointWithoutFixXLeavesXAlone) {
    Tool::camera()->setPosition({1, 0, -10});
    EXPECT_FLOAT_EQ(Tool::fixedCam("p2", false, false), 1.5f);
    run(1.6f);
    EXPECT_NEAR(cam().x, 1, 1e-5);
    EXPECT_NEAR(cam().y, -1, 1e-4);
    EXPECT_EQ(Tool::pre_name, "p2");
}

TEST_F(ToolCamera, ShortMovesFollowAnObjectOrAHeight) {
    Node* target = level("p9");
    target->setPosition({2.5f, 4, 0});
    Tool::camTo(target, 7);
    run(0.3f);
    EXPECT_NEAR(cam().x, 2.5f, 1e-4);
    // The target stands at y 4, yet the camera keeps its height: camTo follows x only, as camMoveY
    // below changes y only.
    EXPECT_EQ(cam().y, 0.0f);
    Tool::camMoveY(-1.5f);
    run(0.3f);
    EXPECT_NEAR(cam().y, -1.5f, 1e-4);
    EXPECT_NEAR(cam().x, 2.5f, 1e-4);
}

TEST_F(ToolCamera, ObjectsArePlacedAtTheCamera) {
    Tool::camera()->setPosition({1.25f, -0.5f, -10});
    Node* n = level("p9");
    n->setPosition({7, 8, 9});
    Tool::toCam_x(n);
    EXPECT_NEAR(n->position().x, 1.25f, 1e-5);
    EXPECT_NEAR(n->position().y, 8, 1e-5);
    EXPECT_NEAR(n->position().z, 9, 1e-5);
    Tool::toCam(n);
    EXPECT_NEAR(n->position().x, 1.25f, 1e-5);
    EXPECT_NEAR(n->position().y, -0.5f, 1e-5);
    // toCam puts the object at z 0 instead of the camera's own -10.
    EXPECT_NEAR(n->position().z, 0, 1e-5);
}

TEST_F(ToolCamera, ShakingMovesTheCameraAndSettlesBack) {
    Tool::camShake();
    float furthest = 0;
    for (int i = 0; i < 10; ++i) {
        // Frames are stepped one by one to catch the largest offset, which a longer run would pass
        // over.
        eng().frame(kFrame);
        furthest = std::max(furthest, std::abs(cam().x) + std::abs(cam().y));
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_LE(furthest, 0.41f);
    run(0.1f);
    EXPECT_NEAR(cam().x, 0, 1e-4);
    EXPECT_NEAR(cam().y, 0, 1e-4);
}

TEST_F(ToolCamera, OnScreenMeansBetweenTheScreenEdgesInclusive) {
    // With the camera at 2 the edges lie at 7.68 and -3.68, so a test that ignored the camera's
    // position would fail here.
    Tool::camera()->setPosition({2, 0, -10});
    const float half = eng().view().halfWidth();  // 5.68 at the design aspect
    EXPECT_NEAR(half, 5.68f, 1e-4);
    Node* n = eng().scene().root().addChild(Node::create("probe"));
    const std::vector<std::pair<float, bool>> cases{
        {2, true}, {2 + half, true}, {2 - half, true}, {2 + half + 0.01f, false}, {2 - half - 0.01f, false}};
    for (const auto& [x, in] : cases) {
        n->setPosition({x, 100, 0});  // height does not matter
        EXPECT_EQ(Tool::inScreen(n), in) << x;
    }
}
