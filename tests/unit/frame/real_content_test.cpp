#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/input/pointer_target.h"
#include "platform/scene/components.h"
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

struct WorldBox {
    Vec2 lo, hi;
    bool overlaps(const WorldBox& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// The axis-aligned world box of a node-centred rectangle of `size` (unrotated nodes).
WorldBox worldBox(const Node& n, Vec2 size, Vec2 offset = {}) {
    const Vec2 a = n.toWorld(offset - size * 0.5f);
    const Vec2 b = n.toWorld(offset + size * 0.5f);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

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

// The old man's choice comes up under the water room's hatch: the hatch must not
// reach into the "Pray" button, and every point of the button takes the tap itself.
TEST_F(RealContent, ThePrayButtonStaysClearOfTheHatch) {
    Game::levelNo = 0;
    Game::game->loadLevel(0);
    run(0.1f);
    Node* hatch = level("6");
    Node* choose = level("choose");
    ASSERT_NE(hatch, nullptr);
    ASSERT_NE(choose, nullptr);
    choose->setActive(true);
    run(kFrame);
    Node* pray = choose->child(0);
    ASSERT_NE(pray, nullptr);
    ASSERT_EQ(pray->child(1)->name(), "text0");
    const WorldBox button = worldBox(*pray, pray->get<Image>()->size);
    const WorldBox picture = worldBox(*hatch, hatch->get<Image>()->size);
    const auto* box = hatch->get<BoxCollider>();
    const WorldBox trigger = worldBox(*hatch, box->size, box->offset);
    constexpr float kMargin = 0.1f;
    const WorldBox around{button.lo - Vec2{kMargin, kMargin}, button.hi + Vec2{kMargin, kMargin}};
    EXPECT_FALSE(picture.overlaps(around));
    EXPECT_FALSE(trigger.overlaps(around));
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const float fx = 0.02f + 0.96f * static_cast<float>(i) / kSteps;
            const float fy = 0.02f + 0.96f * static_cast<float>(j) / kSteps;
            const Vec2 at{button.lo.x + fx * (button.hi.x - button.lo.x), button.lo.y + fy * (button.hi.y - button.lo.y)};
            EXPECT_EQ(topTargetAt(eng().scene().root(), at), pray) << at.x << ", " << at.y;
        }
}

// Words the player reads come from phrases, so they follow the language; a text
// of its own may hold numbers, signs and single key letters ("A / ←"). Only the
// language button names its language in that language.
TEST_F(RealContent, EveryTextWithWordsIsAPhrase) {
    const auto hasWord = [](const std::string& text) {
        int run = 0;
        for (const char c : text)
            if (run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0; run == 2) return true;
        return false;
    };
    const auto check = [&](Node& root, const std::string& where) {
        root.visit([&](Node& n) {
            for (const Text* t : n.getAll<Text>())
                if (t->key.empty() && hasWord(t->text) && !(n.parent() && n.parent()->name() == "english"))
                    ADD_FAILURE() << where << ": " << n.path() << " shows \"" << t->text << "\" in every language";
        });
    };
    check(eng().scene().root(), "scene");
    for (const auto& entry : fs::recursive_directory_iterator(content_ / "templates"))
        if (entry.path().extension() == ".json") {
            const std::string name = entry.path().stem().string();
            auto copy = eng().scene().instantiate(name);
            ASSERT_NE(copy, nullptr) << name;
            check(*copy, name);
        }
}

}  // namespace
}  // namespace tv
