/*
 * Plays deaths in a headless game and checks what follows from them: the record, the picture file,
 * the end screen, the sounds and the count of lives. The record is made inside playerDie(), while
 * the picture and the end screen come in later frames, so most tests make the call and then run a
 * measured stretch of game time. They read the outcome from the stored records, the log, the mixer
 * and the data folder. The game is reached through static pointers, so they must be cleared
 * whenever its engine goes away.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "platform/png/png_file.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

class DeathTest : public GameFixture {
protected:
    DeathTest() : GameFixture("death") {}

    // The half second after the load lets the level get going, so that a test's death falls into
    // running play.
    void playChapter1() {
        Game::levelNo = 1;
        Game::game->loadLevel(0);
        run(0.5f);
    }
    std::filesystem::path dataFile(const std::string& name) const { return eng().dataDir() / name; }
    bool endShown() const { return cav("end")->activeSelf(); }

    // played() counts only the clips since the last mark; without a mark it counts from the
    // beginning.
    void markSounds() { soundsFrom_ = eng().mixer().playedSeq(); }
    int played(const std::string& clip) const {
        const auto names = eng().mixer().playedSince(soundsFrom_);
        return static_cast<int>(std::count(names.begin(), names.end(), clip));
    }

    // A still object at a world point that the capture centres on.
    Node* actAt(Vec2 world) {
        auto made = Node::create("target");
        made->setPosition({world.x, world.y, 0});
        Node* target = eng().scene().root().addChild(made);
        Game::game->act_obj = NodeRef(target);
        // If the camera followed, it could move before the capture, and the screen point a test
        // has worked out would no longer hold.
        Game::game->cam_follow = false;
        return target;
    }
    // A coloured square at a point of the screen given from its bottom-left corner.
    void paintAt(Vec2 screenFromBottom, Color color) {
        // screenToWorld() measures y from the top, the tests from the bottom: in a view 640 high,
        // 10 from the bottom is 630 from the top.
        const Vec2 world = eng().view().screenToWorld({screenFromBottom.x, ViewMapping::kHeight - screenFromBottom.y});
        auto made = Node::create("paint");
        made->setPosition({world.x, world.y, 0});
        Image* image = made->add<Image>();
        image->color = color;
        // At 100 pixels to the unit this is a square of 20 pixels, reaching 10 to each side of its
        // point.
        image->size = {0.2f, 0.2f};
        eng().scene().root().addChild(made);
    }

    std::uint64_t soundsFrom_ = 0;
};

std::tuple<int, int, int> rgbAt(const RgbImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}

// Visits every pixel, so a test can ask whether a colour occurs at all without knowing where.
std::set<std::tuple<int, int, int>> coloursOf(const RgbImage& image) {
    std::set<std::tuple<int, int, int>> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.insert(rgbAt(image, x, y));
    return out;
}

}  // namespace

TEST_F(DeathTest, FirstTaggedDeathIsRecordedPhotographedAndEnds) {
    playChapter1();
    markSounds();
    Game::game->playerDie(0.5f, "die_bee", false);
    EXPECT_EQ(Game::state, Game::States::end) << "the state ends at once";
    EXPECT_EQ(Tool::getRecord("die_bee", 0), 1);
    EXPECT_EQ(Tool::getRecordString("level1", ""), "die_bee");
    const auto picture = dataFile("die_bee.png");
    EXPECT_EQ(Game::game->shot_path, picture.string());
    EXPECT_TRUE(InputManager::isLock);

    // Stops just short of the half-second delay; the 0.05 s run further down completes it.
    run(0.45f);
    EXPECT_TRUE(std::filesystem::exists(picture)) << "written a frame or two after the death";
    EXPECT_EQ(logged("shot_path=" + picture.string()), 1);
    EXPECT_FALSE(endShown());
    run(0.05f);
    EXPECT_TRUE(endShown());
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 1);
    EXPECT_EQ(played("manDie"), 1);
    // A laugh would follow half a second after the end screen, so one second is enough to show
    // that none comes.
    run(1);
    EXPECT_EQ(played("laugh"), 0);

    std::string error;
    const auto image = readPng(picture, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 372);
    EXPECT_EQ(image->height, 370);
    const auto colours = coloursOf(*image);
    EXPECT_GT(colours.size(), 2u) << "not one flat colour";
    EXPECT_TRUE(colours.count({0xff, 0xcc, 0x00})) << "the figure is in the picture";
    EXPECT_TRUE(colours.count({0x33, 0x66, 0x99})) << "and the sky behind it";
}

TEST_F(DeathTest, SameDeathAgainWithItsPictureWritesNothing) {
    playChapter1();
    Game::game->playerDie(0.5f, "die_bee", false);
    run(1);
    const auto picture = dataFile("die_bee.png");
    // An unchanged write time later on proves that the file was not even rewritten with the same
    // content.
    const auto written = std::filesystem::last_write_time(picture);
    markLog();

    Game::game->loadLevel(0);
    run(0.5f);
    Game::game->playerDie(0.5f, "die_bee", false);
    run(0.45f);
    EXPECT_FALSE(endShown());
    run(0.05f);
    EXPECT_TRUE(endShown());
    run(0.5f);
    EXPECT_EQ(std::filesystem::last_write_time(picture), written);
    EXPECT_EQ(Tool::getRecordString("level1", ""), "die_bee");
    EXPECT_EQ(Tool::getRecord("die_bee", 0), 1);
    // Ends are counted every time, while the death's own record stays at 1 and is listed once.
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 2);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // line that begins with the text.
    for (const auto& line : logged()) EXPECT_EQ(line.rfind("shot_path=", 0), std::string::npos) << line;
}

// A kill between the record and the picture, a full disk or a cut-off file must
// not leave a collected death without its picture for good.
TEST_F(DeathTest, SameDeathAgainRetakesAMissingOrBrokenPicture) {
    // One way of losing a picture. Three of the cases leave a file behind, so finding one under
    // the right name is not enough to skip the retake: it has to read as a picture.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;  // after the first death's picture
        bool blockFirstWrite;                                     // the first write fails instead
    } cases[] = {
        {"missing", [](const auto& f) { std::filesystem::remove(f); }, false},
        {"cut off", [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }, false},
        {"empty", [](const auto& f) { std::filesystem::resize_file(f, 0); }, false},
        {"not a picture", [](const auto& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "garbage"; }, false},
        {"write failed", [](const auto& f) { std::filesystem::remove_all(f); }, true},
    };
    playChapter1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index makes the tag, die_0 to die_4, so each case begins with a death that
        // has not been recorded yet.
        const std::string tag = std::string("die_") + std::to_string(&c - cases);
        const auto picture = dataFile(tag + ".png");
        // A folder with something in it, standing under the picture's name, makes the write fail;
        // the case's spoil step clears it away before the second death.
        if (c.blockFirstWrite) std::filesystem::create_directories(picture / "in-the-way");
        markLog();
        Game::game->loadLevel(0);
        run(0.5f);
        Game::game->playerDie(0.5f, tag, false);
        run(1);
        if (c.blockFirstWrite) {
            EXPECT_FALSE(readPng(picture));
            const auto lines = logged();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("shot err:", 0) == 0; }));
        }
        c.spoil(picture);
        // Marked afresh so that the single shot_path line expected below can only come from the
        // retake.
        markLog();

        Game::game->loadLevel(0);
        run(0.5f);
        Game::game->playerDie(0.5f, tag, false);
        run(1);
        std::string error;
        EXPECT_TRUE(readPng(picture, &error)) << error;
        EXPECT_EQ(logged("shot_path=" + picture.string()), 1);
        EXPECT_EQ(Tool::getRecord(tag, 0), 1);
        EXPECT_THAT(Tool::getRecordString("level1", ""), ::testing::HasSubstr(tag)) << "listed once, as before";
    }
    // The substring check in the loop would miss a tag listed twice; the whole list shows that
    // each stands there once.
    EXPECT_EQ(Tool::getRecordString("level1", ""), "die_0,die_1,die_2,die_3,die_4");
}

// The end screen comes de seconds after the death and the laugh half a second after that: with a
// delay of 1 s, at 1.0 and 1.5 s. The checks on either side of each moment are 0.05 s apart.
TEST_F(DeathTest, EndScreenAndLaughTiming) {
    struct Case {
        float de;
        const char* tag;
        bool laugh;
    } cases[] = {
        {0.5f, "", false},
        {0, "die_pot", true},
        {1.0f, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tag \"") + c.tag + "\" after " + std::to_string(c.de));
        playChapter1();
        markSounds();
        Game::game->playerDie(c.de, c.tag, c.laugh);
        EXPECT_FALSE(endShown()) << "never inside the call";
        if (c.de > 0) {
            run(c.de - 0.05f);
            EXPECT_FALSE(endShown());
            run(0.05f);
        } else {
            // Even a delay of zero waits for the next frame, so one step has to bring the end
            // screen.
            step();
        }
        EXPECT_TRUE(endShown());
        EXPECT_EQ(played("manDie"), 1);
        run(0.45f);
        EXPECT_EQ(played("laugh"), 0);
        run(0.05f);
        EXPECT_EQ(played("laugh"), c.laugh ? 1 : 0);
        if (c.laugh) {
            EXPECT_EQ(eng().mixer().clipOn(1), "laugh");
        }
        // Leaves time for a second laugh, which must not come.
        run(1);
        EXPECT_EQ(played("laugh"), c.laugh ? 1 : 0);
    }
    EXPECT_EQ(Tool::getRecordString("level1", ""), "die_pot") << "only the tagged death is recorded";
    // Pictures go with tags too: of the three deaths only die_pot leaves a file.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(eng().dataDir()))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 1);
}

TEST_F(DeathTest, TwoDeathsBeforeTheFirstDelayGiveOneEndScreen) {
    playChapter1();
    markSounds();
    Game::game->playerDie(0.5f, "die_a", false);
    run(0.2f);
    Game::game->playerDie(0.5f, "die_b", true);
    // The first end is due at 0.5 s, the second at 0.7 s with its laugh at 1.2 s. This runs to 1.7
    // s, past all of them.
    run(1.5f);
    EXPECT_EQ(Tool::getRecordString("level1", ""), "die_a,die_b");
    EXPECT_TRUE(std::filesystem::exists(dataFile("die_a.png")));
    EXPECT_TRUE(std::filesystem::exists(dataFile("die_b.png")));
    EXPECT_EQ(Tool::getRecord("dieNo", 0), 1) << "the first end cancels the second death's callback";
    EXPECT_EQ(played("manDie"), 1);
    EXPECT_EQ(played("laugh"), 0);
}

// Whatever the player went to before a death's end came up, the end screen
// must not come up over it; a death there ends as usual.
TEST_F(DeathTest, LeavingThePlayOfADeathDropsItsPendingEnd) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the chapter loaded again", [] { Game::game->loadLevel(0); }},
        {"the start screen", [] { Gui::own->showStart(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        playChapter1();
        // Read anew for each way out, because the second half of a pass adds an end of its own.
        const int ends = Tool::getRecord("dieNo", 0);
        markSounds();
        Game::game->playerDie(0.5f, "", true);
        run(0.2f);
        leave();
        // Taken right after leaving, so that a late end which changes the state would be noticed.
        const Game::States left = Game::state;
        run(1.5f);
        EXPECT_FALSE(endShown());
        EXPECT_EQ(Game::state, left);
        EXPECT_EQ(Tool::getRecord("dieNo", 0), ends);
        EXPECT_EQ(played("manDie"), 0);
        EXPECT_EQ(played("laugh"), 0);

        // Dropping the pending end must not block later ones, so a new death is played to its end.
        playChapter1();
        Game::game->playerDie(0.5f, "", false);
        run(0.5f);
        EXPECT_TRUE(endShown()) << "a death after the way out ends as before";
        EXPECT_EQ(Tool::getRecord("dieNo", 0), ends + 1);
    }
}

// shot_path holds one name at a time, yet two captures are waiting when the frame ends. Both log
// lines can appear only if each capture keeps the path it was requested with.
TEST_F(DeathTest, TwoDeathsInOneFrameEachWriteTheirOwnPicture) {
    playChapter1();
    Game::game->playerDie(0.5f, "die_a", false);
    Game::game->playerDie(0.5f, "die_b", false);
    run(0.1f);
    EXPECT_EQ(logged("shot_path=" + dataFile("die_a.png").string()), 1);
    EXPECT_EQ(logged("shot_path=" + dataFile("die_b.png").string()), 1);
}

TEST_F(DeathTest, CaptureNearTheBottomLeftIsClampedToTheCorner) {
    // A picture of 372 by 370 centred on (100, 100) would begin at (-86, -85), so it has to be
    // moved to (0, 0).
    actAt(eng().view().screenToWorld({100, ViewMapping::kHeight - 100}));
    paintAt({10, 10}, Color{1, 0, 1, 1});
    // This square lies inside the picture only after the move; without it the picture would end
    // near (286, 285).
    paintAt({362, 360}, Color{0, 1, 1, 1});
    paintAt({400, 200}, Color{1, 0, 0, 1});
    Game::game->shot_path = dataFile("corner.png").string();
    // Called directly, without a death, so the path has to be set beforehand.
    Game::game->GetCapture();
    run(0.1f);
    std::string error;
    const auto image = readPng(dataFile("corner.png"), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 372);
    ASSERT_EQ(image->height, 370);
    // Rows are top-down: screen y from the bottom b is picture row 369 - b.
    EXPECT_EQ(rgbAt(*image, 10, 369 - 10), std::make_tuple(255, 0, 255)) << "the capture starts at (0, 0)";
    EXPECT_EQ(rgbAt(*image, 362, 369 - 360), std::make_tuple(0, 255, 255)) << "and reaches (372, 370)";
    EXPECT_FALSE(coloursOf(*image).count({255, 0, 0})) << "nothing right of x 372";
}

TEST_F(DeathTest, DeathWithItsFigureOffTheTopOrRightTakesNoPicture) {
    // In the expected text, x1 and y1 are the figure's screen point and x and y the picture's
    // corner, 186 and 185 less. First case: 568 + 575 = 1143 and 320 + 50 = 370, so the corner is
    // at 957, 185. The point 1143 lies past the right edge at 1136; in the other two, 645 lies
    // above the top at 640.
    struct Case {
        Vec2 world;  // camera at the origin: screen x = 568 + 100 wx, y from the bottom = 320 + 100 wy
        const char* error;
    } cases[] = {
        {{5.75f, 0.5f}, "shot err:x=957,y=185x1=1143y1=370"},
        {{-1.5f, 3.25f}, "shot err:x=232,y=460x1=418y1=645"},
        {{5.5f, 3.25f}, "shot err:x=932,y=460x1=1118y1=645"},
    };
    playChapter1();
    // The expected numbers hold only with the camera at the origin, so it is placed after the
    // level has loaded.
    eng().camera()->setPosition({0, 0, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        actAt(c.world);
        const std::string tag = "die_edge" + std::to_string(&c - cases);
        Game::game->playerDie(0.5f, tag, false);
        run(0.2f);
        EXPECT_EQ(logged(c.error), 1);
        EXPECT_EQ(Tool::getRecord(tag, 0), 1) << "the record stays";
        EXPECT_FALSE(std::filesystem::exists(dataFile(tag + ".png")));
    }
}

// Without the fixture: this test must be the one to destroy the engine.
TEST(DeathShutdown, PendingWritesFinishWhenTheEngineGoesAway) {
    const auto data = std::filesystem::temp_directory_path() / ("tv-death-shutdown-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    EngineConfig config;
    config.headless = true;
    config.contentDir = std::filesystem::path(TV_SOURCE_DIR) / "tests/unit/support/game_content/death";
    config.dataDir = data;
    std::string error;
    auto engine = Engine::create(config, gameComponents(), &error);
    ASSERT_NE(engine, nullptr) << error;
    setEngine(engine.get());
    engine->frame(1.0f / 60);
    Game::levelNo = 1;
    Game::game->loadLevel(0);
    Game::game->playerDie(0.5f, "die_last", false);
    // The log is read from here on after the engine is gone, so the line is found even if it is
    // written during the shutdown.
    const auto from = logger().nextSeq();
    engine->frame(1.0f / 60);  // captured at the end of this frame; the write runs on
    const auto picture = data / "die_last.png";
    setEngine(nullptr);
    // The checks follow without any wait, so they pass only if the destructor finishes the pending
    // write before it returns.
    engine.reset();
    // These statics still point at objects that went with the engine; cleared, they cannot lead a
    // later test to freed memory.
    Game::game = nullptr;
    Game::delay_obj.reset();
    Tool::instance = nullptr;
    Gui::own = nullptr;
    InputManager::instance = nullptr;
    Player::own = nullptr;
    Sound::own = nullptr;
    EXPECT_TRUE(std::filesystem::exists(picture));
    int lines = 0;
    for (const LogLine& line : logger().since(from)) lines += line.text == "shot_path=" + picture.string();
    EXPECT_EQ(lines, 1);
    std::filesystem::remove_all(data);
}

TEST_F(DeathTest, LastLifeStartsTheThreeMinuteRefill) {
    // One life is the case that matters: the step from one to zero opens the wait window and
    // starts the refill.
    Game::game->setLife(1);
    Game::game->reduceLifeNo();
    EXPECT_EQ(Game::game->getLifeNob(), 0);
    EXPECT_EQ(Tool::getRecord("life", -1), 0);
    Node* window = cav("lifeWait");
    ASSERT_NE(window, nullptr) << "the wait window opens on the canvas root";
    Text* display = window->find("wait/time")->get<Text>();
    // Quarter-second frames keep three minutes of play quick; samples sit between steps.
    float now = 0;
    auto runTo = [&](float t) {
        // Adds only the frames missing since the last call, because now is kept between calls. The
        // half step of slack stops it at the step nearest to t: runTo(0.5) plays two frames, and
        // runTo(1.5) after it four more.
        for (; now + 0.125f < t; now += 0.25f) eng().frame(0.25f);
    };
    const std::pair<float, const char*> shown[] = {
        {0.5f, "3:00"}, {1.5f, "2:59"}, {10.5f, "2:50"}, {51.5f, "2:09"}, {59.5f, "2:01"},
        {60.5f, "1:59"}, {118.5f, "1:01"}, {119.5f, "0:59"}, {177.5f, "0:01"},
    };
    for (const auto& [t, text] : shown) {
        runTo(t);
        EXPECT_EQ(display->text, text) << "at " << t << " s";
    }
    EXPECT_EQ(Game::game->getLifeNob(), 0) << "no refill before the display ran out";
    // Reaching the full three minutes restores ten lives, stores them and takes the window away.
    runTo(180);
    EXPECT_EQ(Game::game->getLifeNob(), 10);
    EXPECT_EQ(Tool::getRecord("life", -1), 10);
    EXPECT_EQ(cav("lifeWait"), nullptr);
}

TEST_F(DeathTest, LivesAboveOneJustCountDown) {
    // Zero drops to -1 without a wait window, so the count is not held at zero.
    for (int lives : {5, 2, 0}) {
        Game::game->setLife(lives);
        Game::game->reduceLifeNo();
        EXPECT_EQ(Game::game->getLifeNob(), lives - 1);
        EXPECT_EQ(cav("lifeWait"), nullptr) << lives;
    }
}

TEST_F(DeathTest, LifeTextThatIsNoNumberIsReported) {
    cav("playing/up/lifeNo/no")->get<Text>()->text = "3 lives";
    // The number of lives is read back from the text on screen. Leading digits do not count: "3
    // lives" gives 0, not 3.
    EXPECT_EQ(Game::game->getLifeNob(), 0);
    EXPECT_TRUE(saw("err:life text is not a number: \"3 lives\""));
}

TEST_F(DeathTest, LifeWaitWindowAtTheCamera) {
    // Off the origin and different in x and y, so that a window left at the centre or with its
    // axes swapped would fail.
    eng().camera()->setPosition({2.5f, -1, -10});
    Game::game->showLifeWait1();
    Node* window = cav("lifeWait");
    ASSERT_NE(window, nullptr);
    EXPECT_NEAR(window->position().x, 2.5f, 1e-4);
    EXPECT_NEAR(window->position().y, -1, 1e-4);
    Game::game->hideLifeWait1();
    // No frame is run in between, so the window must be gone from the canvas as soon as the call
    // returns.
    EXPECT_EQ(cav("lifeWait"), nullptr);
}

TEST_F(DeathTest, DateNumberAndTheDailyTest) {
    // Month and day carry no leading zeros, so the numbers do not sort by date: 1 January 2025
    // gives 202511, less than the 20241115 of the November before. Noon UTC keeps the calendar day
    // the same in time zones from UTC-12 to just under UTC+12.
    struct Case {
        std::int64_t noonUtc;
        const char* date;
    } cases[] = {
        {1701950400, "2023127"},   // 7 December 2023
        {1731672000, "20241115"},  // 15 November 2024
        {1735732800, "202511"},    // 1 January 2025
    };
    for (const Case& c : cases) {
        eng().wallClock().pin(c.noonUtc);
        EXPECT_EQ(Game::game->getDate_str(), c.date);
        // Takes away the day stored by the previous pass, so that each date begins without a
        // record.
        Tool::removedRecord("day");
        EXPECT_TRUE(Game::game->isOverDay()) << "no day record: always a new day";
        EXPECT_TRUE(saw(std::string("time=") + c.date));
        Tool::record("day", std::stoi(c.date));
        EXPECT_FALSE(Game::game->isOverDay());
        Tool::record("day", std::stoi(c.date) - 1);
        EXPECT_TRUE(Game::game->isOverDay());
    }
}

TEST_F(DeathTest, RestartLabelAndTheOldRevival) {
    Game::game->setRestart("try again");
    EXPECT_TRUE(cav("end/reStart")->activeSelf());
    EXPECT_EQ(cav("end/reStart/label")->get<Text>()->text, "try again");
    EXPECT_EQ(Game::game->getRestartStr(), "try again");
    Game::game->setLife(4);
    // The call gives back 0 and leaves the four lives as they were.
    EXPECT_EQ(Game::game->reLife(1, 3), 0);
    EXPECT_EQ(Game::game->getLifeNob(), 4);
}
