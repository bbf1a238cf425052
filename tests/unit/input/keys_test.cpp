/*
 * Checks how Input turns key names into held keys, one-frame press and release edges, and the two
 * axes. The tests call keyDown and keyUp directly, and beginFrame is what starts a new frame and
 * clears the old edges. The last test reads the shared logger to see what an unknown axis name
 * leaves there.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/log/log.h"

using namespace tv;

TEST(Keys, EdgesLastOneFrame) {
    Input input;
    input.keyDown("space");
    EXPECT_TRUE(input.key("space"));
    EXPECT_TRUE(input.keyPressed("space"));
    EXPECT_FALSE(input.keyReleased("space"));
    input.beginFrame();
    input.keyDown("space");  // key repeat: held, but no new edge
    EXPECT_TRUE(input.key("space"));
    EXPECT_FALSE(input.keyPressed("space"));
    input.keyUp("space");
    EXPECT_FALSE(input.key("space"));
    EXPECT_TRUE(input.keyReleased("space"));
    input.beginFrame();
    EXPECT_FALSE(input.keyReleased("space"));
    input.keyUp("space");  // an up without a down is no edge
    EXPECT_FALSE(input.keyReleased("space"));
}

TEST(Keys, TapWithinOneFrameShowsBothEdges) {
    Input input;
    input.keyDown("w");
    input.keyUp("w");
    EXPECT_TRUE(input.keyPressed("w"));
    EXPECT_TRUE(input.keyReleased("w"));
    EXPECT_FALSE(input.key("w"));
    EXPECT_FALSE(input.keyPressed("s"));
}

TEST(Keys, Axes) {
    // Keys for the same direction do not add up, so left with a gives -1, not -2, while opposite
    // ones cancel: left with d gives -1 + 1 = 0.
    const struct {
        std::vector<const char*> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{"left"}, -1, 0},
        {{"a"}, -1, 0},
        {{"right"}, 1, 0},
        {{"d"}, 1, 0},
        {{"left", "d"}, 0, 0},
        {{"left", "a"}, -1, 0},
        {{"up"}, 0, 1},
        {{"w"}, 0, 1},
        {{"down"}, 0, -1},
        {{"s"}, 0, -1},
        {{"up", "s"}, 0, 0},
        {{"right", "down"}, 1, -1},
        {{"space", "x"}, 0, 0},
    };
    for (const auto& c : cases) {
        // Each row needs a fresh Input, or keys held by one row would count in the next.
        Input input;
        std::string label;
        for (const char* k : c.held) {
            input.keyDown(k);
            label += std::string(k) + " ";
        }
        EXPECT_EQ(input.axis("Horizontal"), c.horizontal) << label;
        EXPECT_EQ(input.axis("Vertical"), c.vertical) << label;
    }
}

TEST(Keys, UnknownAxisReadsZeroAndIsLoggedOnce) {
    Input input;
    input.keyDown("left");
    // The logger is shared with other tests, so only lines from this number on are looked at.
    const auto from = logger().nextSeq();
    EXPECT_EQ(input.axis("horizontal"), 0);
    EXPECT_EQ(input.axis("horizontal"), 0);
    const auto lines = logger().since(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("\"horizontal\""), std::string::npos);
}
