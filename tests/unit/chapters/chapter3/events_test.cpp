#include <gtest/gtest.h>

#include <string>

#include "chapters/chapter3/parts.h"
#include "controls/buttons.h"
#include "frame/game_event.h"
#include "frame/level_scope.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

// Chapter 3 loaded from a small level holding what the events look at; the
// man's scene "level3_1" sits inside it. The floor "g0" is at y -0.5.
class Ch3Events : public GameFixture {
protected:
    Ch3Events() : GameFixture("ch3events") {}

    void beforeStart() override { Game::launchDesktop = false; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(GameEvent::instance, nullptr);
        Game::levelNo = 3;
        load();
        Game::game->cam_follow = false;
        releaseAll();
    }

    // A fresh level; the squirrel routine the chapter starts 0.5 s later is called
    // off, as these tests start their own.
    void load() {
        Game::game->loadLevel(0);
        if (Node* d = levelScope::node()) eng().tweens().kill(d);
        eng().routines().stopAll(figure());
    }

    void TearDown() override {
        releaseAll();
        GameFixture::TearDown();
    }

    static void releaseAll() { Left::isDown = Right::isDown = Up::isDown = Act::isDown = false; }

    GameEvent& events() { return *GameEvent::instance; }
    Node* figure() { return Game::game->player.get(); }
    void start(const std::string& name, Routine r) { eng().routines().start(figure(), name, std::move(r)); }
    // The figure held in the air at x, so that it stays where the test puts it.
    void hover(float x) {
        Tool::setXY(figure(), {x, 0.2f});
        if (auto* rb = figure()->get<Rigidbody>()) {
            rb->gravityScale = 0;
            rb->velocity = {};
        }
    }
};

}  // namespace

TEST(Ch3Riddle, TakesTheAskedAnswerTheCheekyOneAndRefusesTheRest) {
    const struct {
        const char* typed;
        bool chinese;
        int kind;
    } cases[] = {
        {"石桥月下灯", true, 1},  {"石桥月下灯", false, 1}, {"yup--", true, 1},     {"yup", false, 1},
        {"yup", true, -1},        {"天黑开灯灯", true, 2},  {"我要開燈燈", false, 2}, {"石桥月下雨", true, 0},
        {"hello", false, 0},      {"ab", false, -1},         {"石桥月下灯灯", true, -1}, {"YUP", false, -1},
        // a character beyond 16 bits counts twice, as the length is counted in 16-bit units
        {"\U0001F600abc", false, 0}, {"\U0001F600开灯灯", true, 2}, {"\U0001F600\U0001F600", true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.chinese ? " (Chinese)" : " (English)"));
        EXPECT_EQ(riddleKind_3(c.typed, c.chinese), c.kind);
    }
}

// A walk button held keeps the floor and the swords where they are; only a figure
// standing still (the act button does not count) brings them down.
TEST_F(Ch3Events, FloorAndSwordsWaitForAFigureThatStandsStill) {
    struct Held {
        const char* what;
        bool* flag;
        bool still;
    } const cases[] = {
        {"left", &Left::isDown, false}, {"right", &Right::isDown, false},
        {"act", &Act::isDown, true},    {"nothing", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        hover(20.5f);  // inside both ranges: [bian + 0.3, g1] and [p1, p1 + 5]
        if (c.flag) *c.flag = true;
        start("man_3", events().man_3());
        start("sword_3", events().sword_3());
        for (int i = 0; i < 150; ++i) {  // 2.5 s, kept in place against the walk
            hover(20.5f);
            step();
        }
        Node* g0 = level("g0");
        Node* swords = Tool::getLevel_tr("swords");  // spent if they fell on the figure
        ASSERT_TRUE(g0 && swords && level("p1"));
        EXPECT_EQ(g0->get<BoxCollider>()->enabled, !c.still);
        EXPECT_NEAR(swords->position().y, c.still ? -0.5f : 3.4f, 1e-3);
        EXPECT_FALSE(level("p1")->activeSelf());
        releaseAll();
    }
}

TEST_F(Ch3Events, FloorAndSwordsIgnoreAFigureOutOfRange) {
    hover(16.9f);  // left of p1 and of the poop
    start("man_3", events().man_3());
    start("sword_3", events().sword_3());
    run(2.5f);
    EXPECT_TRUE(level("g0")->get<BoxCollider>()->enabled);
    EXPECT_NEAR(level("swords")->position().y, 3.4f, 1e-3);
}

// Said before, the squirrel's speech no longer holds it back: it leaps at once, then every 5 s.
TEST_F(Ch3Events, SquirrelLeapsAtOnceWhenItsSpeechWasSaid) {
    for (const bool said : {false, true}) {
        SCOPED_TRACE(said ? "said" : "first time");
        if (said) Tool::recordWithLevel("lau0_3", 1, -2);
        load();
        hover(-2);
        Node* squirrel = level("squirrel");
        start("quirrel_3", events().quirrel_3());
        run(0.5f);
        EXPECT_EQ(squirrel->position().x < 5.9f, said) << "moved within half a second";
        run(2.6f);
        EXPECT_LT(squirrel->position().x, 5.9f) << "moved after the 3 s pause at the latest";
        EXPECT_LT(squirrel->localScale.x, 0) << "faces the figure on its left";
    }
}

TEST_F(Ch3Events, SquirrelOverThePitDropsAndTheSwordFollows) {
    Tool::recordWithLevel("lau0_3", 1, -2);
    hover(-4.0f);  // beyond the pit edge at g0.x - 0.5 = -2.7
    Node* sword = level("sword");
    start("quirrel_3", events().quirrel_3());
    run(2.2f);
    EXPECT_EQ(level("squirrel"), nullptr);
    EXPECT_NEAR(sword->position().y, -0.5f, 1e-3);
}

TEST_F(Ch3Events, TileGroupsStandAsARowOfTwoOrAColumnAndSinkBack) {
    Node* tiles = level("level3_1/tiles");
    Node* row = tiles->child(1);
    Node* column = tiles->child(2);

    events().topTile_(row);
    EXPECT_TRUE(row->child(0)->activeSelf());
    EXPECT_NEAR(row->child(0)->position().x, 3, 1e-4);
    EXPECT_NEAR(row->child(1)->position().x, 2, 1e-4);
    EXPECT_NEAR(row->child(1)->position().y, 1, 1e-4);

    // The column skips the place of "blocker", two above the group.
    events().topTile_(column);
    const float ys[] = {2, 4, 5};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(column->child(k)->activeSelf());
        EXPECT_NEAR(column->child(k)->position().x, 8, 1e-4);
        EXPECT_NEAR(column->child(k)->position().y, ys[k], 1e-4);
    }

    events().topTile(row);
    for (const auto& c : row->children()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_NEAR(c->localPosition.x, 0, 1e-6);
        EXPECT_NEAR(c->localPosition.y, 0, 1e-6);
    }
}

// A place is taken within 0.05 by a group of "tiles", by one of its tiles, even
// hidden ones, and by any other child of "tiles" (the giant's head is one).
TEST_F(Ch3Events, PlacesAreTakenByGroupsTheirTilesAndTheGiant) {
    Node* column = level("level3_1/tiles")->child(2);
    events().topTile_(column);
    const struct {
        Vec3 pt;
        bool free;
    } cases[] = {
        {{8, 2, 0}, false},  {{8, 2.04f, 0}, false}, {{8, 2.06f, 0}, true}, {{8, 3, 0}, false},
        {{4, 1, 0}, false},  {{14.5f, 5.4f, 0}, false}, {{14.5f, 5.5f, 0}, true}, {{30, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pt.x) + "," + std::to_string(c.pt.y));
        EXPECT_EQ(events().havePt_3(c.pt), c.free);
    }
}

TEST_F(Ch3Events, SkeletonFallsAtOnceOnRestoreWithoutWritingItsRecord) {
    Node* skeleton = level("skelenton");
    events().skelenton_3(0);
    EXPECT_NEAR(skeleton->position().y, -0.5f, 1e-4);
    EXPECT_TRUE(level("p1")->activeSelf());
    EXPECT_FALSE(level("swords")->get<BoxCollider>()->enabled);
    run(1.1f);
    EXPECT_FALSE(Tool::hasRecord("skeDown_3"));
    EXPECT_NEAR(level("swords")->position().y, 0.5f, 1e-3);
    EXPECT_NEAR(level("small_ball")->position().y, 3, 1e-3);

    load();
    events().skelenton_3(1);
    run(0.5f);
    EXPECT_FALSE(Tool::hasRecord("skeDown_3")) << "not before it lands";
    run(0.6f);
    EXPECT_TRUE(Tool::hasRecord("skeDown_3"));
    EXPECT_NEAR(level("skelenton")->position().y, -0.5f, 1e-4);
}

// The helix lets go of the figure and flies on by the figure's dis_3 in half as
// many seconds; the strut's trap goes, the next camera point comes, and the
// helix turns solid 2 s later.
TEST_F(Ch3Events, HelixButtonSendsTheHelixOn) {
    Node* helix = eng().scene().findActive("helix_3");
    Node* button = eng().scene().findActive("Canvas_3")->findChild("helixBt_3");
    ASSERT_TRUE(helix && button);
    InputManager::onClick(button);
    EXPECT_EQ(helix->parent(), eng().scene().findActive("level_3"));
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(eng().scene().findActive("level_3")->find("struts_3/die1_3")->activeSelf());
    EXPECT_TRUE(eng().scene().findActive("level_201")->findChild("cam_201")->activeSelf());
    EXPECT_EQ(figure()->get<Rigidbody>()->bodyType, static_cast<int>(BodyType::Dynamic));
    run(1.9f);
    EXPECT_FALSE(helix->get<BoxCollider>()->enabled);
    run(0.2f);
    EXPECT_TRUE(helix->get<BoxCollider>()->enabled);
    EXPECT_NEAR(helix->position().x, 1000 + 50.0f * 2.1f / 25, 0.05f) << "50 units in 25 s, linear";
    InputManager::lockScreen(0, true);
    EXPECT_EQ(Player::own->outHelix_3(), helix) << "found again where it now hangs";
}
