/*
 * Plays chapter 6's events one at a time on a small stage: platforms that carry the brothers, a
 * pair of rope platforms, the camel and the bird. The fixture supplies the dinosaur and the marker
 * g1, and each test adds the parts it needs under the names the events work with. Platform and
 * rope events are called directly, while camel_6() and bird_6() return routines that have to be
 * started on a node. Game time moves only through run() and step(), so the waits in the tests are
 * exact parts of the checks.
 */
#include <string>

#include "controls/input_manager.h"
#include "frame/game_event.h"
#include "support/game_content/twins/twins_engine.h"

using namespace tv;
using tv::twinstest::TwinsEngine;

namespace {

// The brothers' floor with chapter 6's parts added per test: a platform with its
// switch, the dinosaur, the markers.
class Chapter6EventsTest : public TwinsEngine {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TwinsEngine::SetUp());
        Game::levelNo = 6;
        land();
        play();
        Node* dino = made("dino", {-20, -1.8f});
        made("0", {0, 0}, dino);
        made("1", {0, 0}, dino)->setActive(false);
        // The rides are measured against this marker: they stop 3.5 before it, at x 10.5.
        made("g1", {14, -1.9f});
    }
    Node* made(const std::string& name, Vec2 at, Node* parent = nullptr) {
        Node* n = (parent ? parent : level(""))->addChild(Node::create(name));
        n->setPosition({at, 0});
        return n;
    }
    // A platform at x with its switch; the switch is its only child.
    Node* platform(const std::string& name, float x) {
        Node* move = made(name, {x, -2.1f});
        made("sw", {x + 0.5f, -1.6f}, move);
        return move;
    }
    // The event gets the switch, not the platform, and child(0) is the switch only because nothing
    // else hangs under the platform yet. The short run lets the passengers board while the ride is
    // still going on, so their parent can be checked.
    void switchOn(Node* move, int type) {
        GameEvent::instance->switch_6(move->child(0), type);
        run(0.15f);
    }
};

// man0x and man1x are where the brothers stand when the switch goes on; boarding shows as the
// platform becoming a brother's parent.
struct SpanCase {
    const char* name;
    const char* platform;
    int type;
    float man0x, man1x;
    bool man0Boards, man1Boards;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class SwitchSpanTest : public Chapter6EventsTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SwitchSpanTest, PassengersBoardByTheSwitchsRule) {
    const SpanCase& c = GetParam();
    Node* move = platform(c.platform, 5);
    place("man0", {c.man0x, kStandY});
    place("man1", {c.man1x, kStandY});
    switchOn(move, c.type);
    EXPECT_EQ(man("man0")->parent() == move, c.man0Boards);
    EXPECT_EQ(man("man1")->parent() == move, c.man1Boards);
}

// The platform stands at x 5 in every case, and the results fit that x as the border, with a
// brother exactly on it left behind. For type 3 the span also has an outer edge: 1.6 away from the
// platform boards and 1.8 does not, on either side.
INSTANTIATE_TEST_SUITE_P(
    Chapter6, SwitchSpanTest,
    ::testing::Values(SpanCase{"RightOfTheSwitchForTypes1And2", "r_move", 1, 5.5f, 4.5f, true, false},
                      SpanCase{"LeftOfItForType0", "l_move", 0, 5.5f, 4.5f, false, true},
                      SpanCase{"InsideTheRightSpanForType3", "r_move", 3, 6.6f, 6.8f, true, false},
                      SpanCase{"InsideTheLeftSpanForType3", "l_move", 3, 3.4f, 3.2f, true, false},
                      SpanCase{"ExactlyAtTheXNobody", "r_move", 1, 5.0f, 5.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chapter6EventsTest, TheSafeRideRecordsBothBrothersOnlyWhenBothAreAboard) {
    Node* move = platform("r_move", 5);
    place("man0", {5.5f, kStandY});
    place("man1", {4.5f, kStandY});
    switchOn(move, 1);
    EXPECT_FALSE(Tool::hasRecord("ok0_6")) << "one brother left behind";
    // Lets the first ride finish, so that its passenger is free again before he is placed on the
    // second platform.
    run(4.2f);
    Node* move2 = platform("r_move", 12);
    place("man0", {12.5f, kStandY});
    place("man1", {12.8f, kStandY});
    // Both brothers stand right of x 12, so both board. The platform then rides left, from 12 to
    // 10.5.
    switchOn(move2, 1);
    EXPECT_EQ(Tool::getRecord("ok0_6", 0), 1);
    run(4.2f);
    EXPECT_NEAR(move2->position().x, 14 - 3.5f, 1e-3f) << "the ride ends 3.5 before g1";
    EXPECT_EQ(man("man0")->parent(), level("")) << "back under the level on arrival";
    EXPECT_FALSE(InputManager::isLock);
}

struct RopeCase {
    const char* name;
    float dropY;
    float drop2Down;
};

void PrintTo(const RopeCase& c, std::ostream* os) { *os << c.name; }

class RopeTest : public Chapter6EventsTest, public ::testing::WithParamInterface<RopeCase> {};

// The name "drop_" stands for a first platform that has been set off; under the plain name "drop"
// the second one stays put. The lower the first has got, the further the second goes: 1.2 down at
// y 0.5, 1.6 at -0.3 and 1.9 at -1.2.
TEST_P(RopeTest, TheSecondRopePlatformFollowsByHowFarTheFirstGot) {
    const RopeCase& c = GetParam();
    made("drop_", {0, c.dropY});
    Node* drop2 = made("drop2", {3, 0});
    GameEvent::instance->drop2_6();
    run(0.6f);
    EXPECT_NEAR(drop2->position().y, -c.drop2Down, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Chapter6, RopeTest,
                         ::testing::Values(RopeCase{"Finished", -1.2f, 1.9f}, RopeCase{"Early", 0.5f, 1.2f},
                                           RopeCase{"Halfway", -0.3f, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chapter6EventsTest, AnUntouchedRopePlatformDoesNotMoveTheSecond) {
    made("drop", {0, 0.5f});
    Node* drop2 = made("drop2", {3, 0});
    GameEvent::instance->drop2_6();
    run(0.6f);
    EXPECT_NEAR(drop2->position().y, 0, 1e-4f);
}

TEST_F(Chapter6EventsTest, TheCamelStepsLeftEvery085Seconds) {
    Node* camel = made("camel", {0, 0});
    // Hidden and at x 0 beforehand, so both the showing and the jump to x 8 must come from the
    // routine.
    camel->setActive(false);
    eng().routines().start(Game::game->node(), "camel_6", GameEvent::instance->camel_6());
    step();
    EXPECT_TRUE(camel->activeSelf());
    EXPECT_NEAR(camel->position().x, 8 - 0.04f, 1e-4f) << "the first crossing starts at once";
    // Ten more steps after the first make 11, so the camel should be at 8 - 0.44 = 7.56.
    run(0.85f * 10);
    EXPECT_NEAR(camel->position().x, 8 - 0.04f * 11, 1e-3f);
}

// The bird at x 5 over its own turning point, so it hovers there.
class BirdTest : public Chapter6EventsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Chapter6EventsTest::SetUp());
        made("bird", {5, 1});
        made("r_move", {5, -2.1f});
        bians = made("bians", {0, 0});
    }
    void start() { eng().routines().start(man("man0"), "bird_6", GameEvent::instance->bird_6()); }
    // Runs until a dropping hangs under "bians" or `seconds` pass; the time taken.
    float untilDropping(float seconds) {
        float t = 0;
        while (bians->childCount() == 0 && t < seconds) {
            step();
            t += GameClock::kPhysicsStep;
        }
        return t;
    }
    // The dropping is taken away before it lands on anybody.
    void clearDroppings() {
        while (bians->childCount() > 0) eng().scene().destroyNow(bians->child(0));
    }
    Node* bians = nullptr;
};

// A wait of 20 to 39 ticks of 0.2 s, then the dropping 1 s after the cry.
TEST_F(BirdTest, EachDropComesAfterAFreshWaitOf4To8Seconds) {
    place("man0", {5, kStandY});
    start();
    const float first = untilDropping(10);
    // The first tick comes at the start, so 20 to 39 ticks span 19 to 38 pauses: 4.8 to 8.6 s with
    // the second after the cry.
    EXPECT_GE(first, 0.2f * 19 + 1 - 0.05f);
    EXPECT_LE(first, 0.2f * 38 + 1 + 0.05f);
    EXPECT_NEAR(bians->child(0)->position().y, kStandY + 6, 0.2f) << "6 above the man";
    clearDroppings();
    const float second = untilDropping(10);
    // Measured from dropping to dropping, the second after the cry counts on both sides and
    // cancels out, which leaves 4 to 7.8 s.
    EXPECT_GE(second, 0.2f * 20 - 0.05f) << "a new wait is drawn after each drop";
    EXPECT_LE(second, 0.2f * 39 + 0.05f);
}

TEST_F(BirdTest, AwayFromTheManAtTheEndOfItsWaitItDropsAsSoonAsItIsOverHim) {
    place("man0", {12, kStandY});
    start();
    // 9 s is more than the longest first wait of 8.6 s, so the wait is surely over and only the
    // distance holds the drop back.
    EXPECT_GE(untilDropping(9), 9.0f - 0.05f) << "never while it is away";
    place("man0", {5.4f, kStandY});
    // One tick and the second after the cry make 1.2 s; a new wait would take at least 4 s.
    EXPECT_LE(untilDropping(3), 0.2f + 1 + 0.05f) << "the test repeats every tick, no new wait";
}

TEST_F(BirdTest, NoDropWhileTheScreenIsLocked) {
    // Right under the bird, so that the lock alone can prevent the drop.
    place("man0", {5, kStandY});
    InputManager::lockScreen(1000, true);
    start();
    EXPECT_GE(untilDropping(9), 9.0f - 0.05f);
}

}  // namespace
