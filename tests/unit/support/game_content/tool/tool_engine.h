#pragma once
#include <gtest/gtest.h>

#include "platform/scene/components.h"
#include "support/game_fixture.h"

namespace tv::tooltest {

// The tiny tool scene; logged() starts after the first frame, so start-up lines
// are not counted.
class ToolEngine : public GameFixture {
protected:
    ToolEngine() : GameFixture("tool") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        markLog();
    }
};

}  // namespace tv::tooltest
