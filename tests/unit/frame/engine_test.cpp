/*
 * Plays the real game through pointer events at screen points and checks what comes out: list
 * scrolling, taps, the drag counters and a scene reload. The fixture's helpers turn a node's place
 * into a screen point and hand presses, moves and releases to the input together with the current
 * scene and view. Gestures are spread over frames, with steps in between so that the game sees one
 * event before the next. The reload tests hold old nodes by NodeRef, which reads null once its
 * node is gone, where a plain pointer would dangle.
 */
#include "controls/scroll_view.h"
#include "frame/scene_reset.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

constexpr int kMouse = 0;
constexpr int kFinger = 1;
constexpr int kThumb = 2;

// Real pointers on the real game: presses, slides and releases at screen points.
class EngineGameTest : public GameFixture {
protected:
    EngineGameTest() : GameFixture("engine") {}

    // The result is in screen pixels with y growing downwards, so a move up the screen lowers y.
    Vec2 screenOf(const Node* n) const { return eng().view().worldToScreen(n->position().xy()); }
    void down(int id, Vec2 p) { eng().input().pointerDown(id, p, eng().scene(), eng().view()); }
    void move(int id, Vec2 p) { eng().input().pointerMove(id, p, eng().scene(), eng().view()); }
    void up(int id, Vec2 p) { eng().input().pointerUp(id, p, eng().scene(), eng().view()); }
};

class ChapterDrag : public EngineGameTest {
protected:
    void SetUp() override {
        // An ASSERT that fails in the base SetUp returns from that function alone; without this
        // check the set-up would go on with a half-made game.
        ASSERT_NO_FATAL_FAILURE(EngineGameTest::SetUp());
        Tool::record("levelNo", 6);  // all eight entries listed, four fit the window
        Gui::own->showChapter();
        step();
        ASSERT_NE(scroll(), nullptr);
    }
    // Looked up afresh on each call. The guard makes an absent node come back as null, which SetUp
    // reports, instead of a call through a null pointer.
    ScrollView* scroll() const {
        Node* sv = cav("chapter/sv");
        return sv ? sv->get<ScrollView>() : nullptr;
    }
};

TEST_F(ChapterDrag, TheListFollowsADragAndADragIsNoTap) {
    struct Gesture {
        const char* what;
        int pointer;
        std::vector<Vec2> steps;  // screen pixels per frame, y up
        bool taps;
        // Both bounds are inclusive, so a pair of zeros demands that the list has not moved at
        // all.
        float minOffset, maxOffset;
    };
    // Twelve frames of 15 pixels make 180 in all, the upper bound of the drag cases. The lower
    // bound of 150 leaves room for up to 30 pixels that do not reach the list.
    const std::vector<Vec2> up12(12, Vec2{0, 15});
    // Three steps right and three back go 45 pixels out and end where the press began. The release
    // is over the entry again, so where it ends cannot tell it from a tap; the path has to.
    std::vector<Vec2> sideAndBack(3, Vec2{15, 0});
    sideAndBack.insert(sideAndBack.end(), 3, Vec2{-15, 0});
    // The wobble's two steps of (3, 4) add up to (6, 8), 10 pixels from the press, and still count
    // as a tap.
    const Gesture cases[] = {
        {"a still tap", kFinger, {}, true, 0, 0},
        {"a wobble within the threshold", kFinger, {{3, 4}, {3, 4}}, true, 0, 0},
        {"a finger drag up", kFinger, up12, false, 150, 180},
        {"a mouse drag up", kMouse, up12, false, 150, 180},
        {"a drag down at the top", kFinger, std::vector<Vec2>(12, Vec2{0, -15}), false, 0, 0},
        {"a sideways drag back onto the entry", kFinger, sideAndBack, false, 0, 0},
    };
    // The entry is renamed so that its tap only counts, without loading a chapter.
    Node* entry = cav("chapter/sv/view/Content/#1");
    entry->setName("probe");
    int taps = 0;
    entry->get<Button>()->onClick.add([&taps] { ++taps; });
    for (const Gesture& c : cases) {
        SCOPED_TRACE(c.what);
        // Far more than the list's length: this relies on the offset stopping at 0, so that each
        // case begins at the top whatever the one before left behind.
        scroll()->scrollBy(-10000);
        run(0.6f);  // the last tap's lock is over
        taps = 0;
        // Taken after the scroll back, because the entry's screen point moves with the list.
        Vec2 at = screenOf(entry);
        down(c.pointer, at);
        step();
        for (Vec2 d : c.steps) {
            // The steps are written with y up, so the sign is turned here: {0, 15} at y = 400
            // gives 385.
            at = {at.x + d.x, at.y - d.y};
            move(c.pointer, at);
            step();
        }
        up(c.pointer, at);
        step();
        // An exact count, so a tap that fires twice fails as well as one that does not fire.
        EXPECT_EQ(taps, c.taps ? 1 : 0);
        EXPECT_GE(scroll()->offset(), c.minOffset);
        EXPECT_LE(scroll()->offset(), c.maxOffset);
    }
}

TEST_F(ChapterDrag, APressOutsideTheWindowDoesNotDragIt) {
    // The press lands on a button beside the list. The 10 moves of 20 pixels go 200 pixels up,
    // further than the 180 that scroll the list in the test above, so an offset of 0 is due to
    // where the press began.
    Node* exit = cav("chapter/exit_chap");
    Vec2 at = screenOf(exit);
    down(kFinger, at);
    for (int i = 0; i < 10; ++i) {
        at.y -= 20;
        move(kFinger, at);
        step();
    }
    up(kFinger, at);
    EXPECT_EQ(scroll()->offset(), 0);
}

// The drag of "bt_l1" widens and narrows the water's gap, fed by real touches.
TEST_F(EngineGameTest, TouchesFeedTheDragOfTheGap) {
    Node* levelPar = cav("playing/level_par");
    Node* level = levelPar->addChild(Node::create("level"));
    level->localScale = {100, 100, 1};  // back to world units below the canvas
    Node* g0 = level->addChild(Node::create("g0"));
    Node* g1 = level->addChild(Node::create("g1"));
    level->addChild(Node::create("water"));
    g1->localPosition = {3, 0, 0};
    // A level put together by hand stands in for a loaded one. It holds just the nodes this drag
    // needs, and the game reaches it through level_obj.
    Game::game->level_obj = NodeRef(level);
    Tool::record("lau4_1", 1);
    // The button hangs on the canvas and not on the level, so its position and size are in canvas
    // units while g0 and g1 are in world units.
    Node* bt = eng().canvas()->addChild(Node::create("bt_l1"));
    bt->localPosition = {300, 0, 0};
    bt->add<Image>()->size = {200, 200};
    bt->add<Button>();

    Vec2 at = screenOf(bt);
    down(kFinger, at);
    step();
    for (int i = 0; i < 3; ++i) {
        at.x += 10;
        move(kFinger, at);
        step();
    }
    EXPECT_EQ(InputManager::dragTouch.count, 1);
    // dx is the travel of the last frame, not the 30 pixels since the press.
    EXPECT_FLOAT_EQ(InputManager::dragTouch.dx, 10);
    // Three frames of 10 pixels move g0 by 0.3, which is 0.01 world units a pixel.
    EXPECT_NEAR(g0->position().x, 0.3f, 1e-5f) << "g0 follows the finger, 10 pixels a frame";

    // A frame without a move event must bring dx back to 0; a value left over from the last one
    // would keep the gap moving under a still finger.
    step();
    EXPECT_FLOAT_EQ(InputManager::dragTouch.dx, 0) << "a finger at rest moves nothing";
    down(kThumb, screenOf(g1));
    at.x += 10;
    move(kFinger, at);
    step();
    EXPECT_EQ(InputManager::dragTouch.count, 2);
    // The finger went 10 pixels further, which alone would have taken g0 to 0.4.
    EXPECT_NEAR(g0->position().x, 0.3f, 1e-5f) << "two touches are no drag";
}

TEST_F(EngineGameTest, Start1LoadsTheFirstSceneAnewWithAnEmptyStore) {
    // All four keys get a value, so their absence later proves that the store was emptied and not
    // that they were never set.
    for (const char* key : {"levelNo", "chooseNo", "flash0", "dieNo"}) Tool::record(key, 4);
    Game::levelNo = 4;
    Left::isDown = true;
    bool oldCallback = false;
    Game::delay_do([&oldCallback] { oldCallback = true; }, 0.5f);
    const NodeRef oldStart(cav("start"));
    const NodeRef oldController(eng().scene().root().find("controller"));
    // With the lock known to be off here, the lock seen after the click must come from the click.
    ASSERT_FALSE(InputManager::isLock);

    // The click asks for the change but does not carry it out: the button and its scene live on
    // until the next step.
    eng().input().click(*cav("start/start1"));
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_EQ(oldStart.get(), cav("start")) << "the old scene plays out the frame";
    // The reload takes two steps. This one drops the old scene and clears the statics, the next
    // starts the new controller, so code that runs in between must cope with Game::game being
    // null.
    step();
    EXPECT_EQ(oldStart.get(), nullptr);
    EXPECT_EQ(oldController.get(), nullptr);
    for (const char* key : {"levelNo", "chooseNo", "flash0", "dieNo"}) EXPECT_FALSE(Tool::hasRecord(key)) << key;
    EXPECT_EQ(Game::game, nullptr) << "until the new controller starts";
    EXPECT_EQ(Gui::own, nullptr);
    EXPECT_EQ(Player::own, nullptr);
    EXPECT_EQ(InputManager::instance, nullptr);
    EXPECT_FALSE(Left::isDown);
    EXPECT_EQ(Game::levelNo, -1);
    EXPECT_TRUE(InputManager::isLock) << "the lock holds across the change";

    step();
    ASSERT_NE(Game::game, nullptr);
    EXPECT_NE(eng().scene().root().find("controller"), nullptr);
    EXPECT_EQ(Game::game->node(), eng().scene().root().find("controller"));
    EXPECT_NE(Gui::own, nullptr);
    EXPECT_NE(Player::own, nullptr);
    EXPECT_EQ(Game::state, Game::States::start);
    EXPECT_TRUE(cav("start")->activeInHierarchy());

    // Long enough for both checks: the old callback was due after 0.5 s and the lock lasts one
    // second.
    run(1.0f);
    EXPECT_FALSE(oldCallback) << "no timed callback of the old scene runs";
    EXPECT_FALSE(InputManager::isLock) << "the lock ends after its second";

    // The new scene's button works like the first one did.
    Tool::record("levelNo", 2);
    eng().input().click(*cav("start/start1"));
    step();
    EXPECT_FALSE(Tool::hasRecord("levelNo"));
    // The second of the two steps again; before it there is no Game::game to look at.
    step();
    EXPECT_NE(Game::game, nullptr);
}

// The game's own content folder, so that every real component goes through a reload.
class RealSceneReload : public GameFixture {
protected:
    RealSceneReload() : GameFixture("engine-real") {}
    std::filesystem::path contentDir() const override { return std::filesystem::path(TV_SOURCE_DIR) / "content"; }
};

TEST_F(RealSceneReload, Start1ReplaysTheFirstLaunch) {
    run(1.0f);
    // Set on purpose: the prologue seen at the end can then come back just because the reload
    // erased this record.
    Tool::record("flash0", 1);
    Tool::record("levelNo", 3);
    Node* bt = eng().canvas()->addChild(Node::create("start1"));
    Tool::addBt_act(bt);
    // Takes off a lock that the launch may have left, so that the click meets a free screen.
    InputManager::lockScreen(0, false);
    // Remembers the place in the log, so that lines written by the launch itself cannot satisfy
    // the search below.
    const auto mark = logger().nextSeq();
    eng().input().click(*bt);
    eng().frame(kFrame);
    EXPECT_EQ(cav("start1"), nullptr) << "the button went with the old scene";
    EXPECT_FALSE(Tool::hasRecord("levelNo"));
    const auto lines = logger().since(mark);
    // rfind with position 0 can match at the very start alone, which makes it a test for the
    // prefix; whatever follows it in the line is left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text.rfind("engine: scene reloaded", 0) == 0; }));

    run(3.0f);
    ASSERT_NE(Game::game, nullptr);
    EXPECT_EQ(Game::levelNo, -1);
    EXPECT_NE(cav("flash0"), nullptr) << "with no records the prologue plays again";
    EXPECT_NE(InputManager::lock_obj.get(), nullptr);
}

}  // namespace
}  // namespace tv
