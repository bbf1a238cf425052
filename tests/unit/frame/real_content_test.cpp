#include <algorithm>
#include <filesystem>

#include "support/game_fixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The game's own content folder, as a player's launch starts it.
class RealContent : public GameFixture {
protected:
    RealContent() : GameFixture("real-content") {}
    fs::path contentDir() const override { return content_; }

    const fs::path content_ = fs::path(TV_SOURCE_DIR) / "content";
};

// A content mistake (a collider too small, a missing sprite or phrase) shows as an
// error or a warning the moment its template is built and simulated.
TEST_F(RealContent, EveryTemplateLoadsWithNoErrorOrWarning) {
    std::vector<std::string> names;
    const fs::path dir = content_ / "templates";
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().extension() == ".json")
            names.push_back(fs::relative(entry.path(), dir).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto mark = logger().nextSeq();
        Node* copy = Tool::loadTr(name, 'c', true);
        ASSERT_NE(copy, nullptr);
        run(0.1f);
        for (const auto& line : logger().since(mark))
            EXPECT_EQ(line.level, LogLevel::Log) << "[" << levelName(line.level) << "] " << line.text;
        eng().scene().destroyNow(copy);
        run(kFrame);
    }
}

// The help card waits off the screen wherever the camera takes the view (the back
// room of chapter 0 lies where the card is parked), and slides into the view.
TEST_F(RealContent, HelpCardIsOutOfViewUntilShown) {
    Node* card = eng().scene().root().find("uiCanvas/help/info1");
    Node* cam = eng().camera();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(cam, nullptr);
    const float halfWidth = eng().view().halfHeight * 1136.0f / 640.0f;
    const auto inView = [&] {
        return card->activeInHierarchy() && std::abs(card->position().x - cam->position().x) < halfWidth;
    };
    for (float x : {0.0f, -10.0f, -14.0f, 30.0f}) {
        SCOPED_TRACE(x);
        cam->setPosition({x, 0, cam->position().z});
        run(kFrame);
        EXPECT_FALSE(inView());
    }
    Gui::own->showHelp1();
    run(2.5f);
    EXPECT_TRUE(inView());
    EXPECT_NEAR(card->position().x, cam->position().x, 0.01f);
}

}  // namespace
}  // namespace tv
