/*
 * Checks how the game shows the pictures saved at deaths: the strip built by loadEndPic, the
 * closing show of showEndPic, and showPic with its speech. The tests write small PNG files into
 * the data folder first, because the strip counts them when it is made, and then run the clock to
 * see pictures, figures and sounds arrive. Sizes and distances are compared in world units. Sounds
 * are counted from a mark taken at the end of the set-up.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png/png_file.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

using namespace tv;

namespace {

class GalleryTest : public GameFixture {
protected:
    GalleryTest() : GameFixture("death") {}

    void SetUp() override {
        GameFixture::SetUp();
        // The number goes first, because loadLevel(0) loads the chapter that levelNo names at that
        // moment.
        Game::levelNo = 1;
        Game::game->loadLevel(0);
        // Indexes 60 and 61 must exist before they are set. The places added here get a filler
        // name that no test counts.
        Sound::own->sounds.resize(62, "de");
        Sound::own->sounds[60] = "pop";
        Sound::own->sounds[61] = "fanfare";
        // Taken after the level has loaded, so that its own sounds stay out of the counts.
        soundsFrom_ = eng().mixer().playedSeq();
    }

    // One flat picture per name, written in this order (so created in it).
    void writePictures(const std::vector<std::pair<std::string, std::uint8_t>>& pictures) {
        for (const auto& [name, red] : pictures) {
            // Three bytes a pixel, all black. At 100 pixels a unit, 372 by 370 gives the 3.72 by
            // 3.70 world units expected of each picture.
            RgbImage image{372, 370, std::vector<std::uint8_t>(372 * 370 * 3, 0)};
            // Steps from pixel to pixel, so just the first byte of each three, the red one, is
            // set.
            for (std::size_t i = 0; i < image.rgb.size(); i += 3) image.rgb[i] = red;
            std::string error;
            // ASSERT leaves the function with a bare return, which is why this helper returns
            // void.
            ASSERT_TRUE(writePng(eng().dataDir() / name, image, &error)) << error;
        }
    }
    // Looked up on each call, since a level change takes the strip away and a kept pointer would
    // dangle.
    Node* strip() const { return level("end_pic"); }
    int played(const std::string& clip) const {
        const auto names = eng().mixer().playedSince(soundsFrom_);
        return static_cast<int>(std::count(names.begin(), names.end(), clip));
    }
    // lossyScale includes the scale of all parents, so the result does not depend on how deep
    // under the canvas the node hangs.
    static float worldWidth(Node* n) { return n->get<Image>()->size.x * n->lossyScale().x; }
    static float worldHeight(Node* n) { return n->get<Image>()->size.y * n->lossyScale().y; }

    std::uint64_t soundsFrom_ = 0;
};

}  // namespace

TEST_F(GalleryTest, FilesAreThePicturesOldestFirst) {
    // The names are written out of alphabetical order, so a list sorted by name would fail.
    writePictures({{"die_c.png", 10}, {"die_a.png", 20}, {"die_b.png", 30}});
    // A picture in a subfolder and a text file in the folder itself: neither may appear in the
    // list.
    std::filesystem::create_directory(eng().dataDir() / "sub");
    writePictures({{"sub/die_d.png", 40}});
    std::ofstream(eng().dataDir() / "notes.txt") << "x";
    const auto dir = eng().dataDir();
    const std::vector<std::string> want = {(dir / "die_c.png").string(), (dir / "die_a.png").string(),
                                           (dir / "die_b.png").string()};
    EXPECT_EQ(Game::getFiles(dir.string()), want);
}

TEST_F(GalleryTest, StripOfThreePicturesIsLaidOutAndFilledOnePerSecond) {
    writePictures({{"die_c.png", 10}, {"die_a.png", 20}, {"die_b.png", 30}});
    Game::game->loadEndPic();
    Node* s = strip();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->siblingIndex(), 0u) << "drawn behind the level";
    EXPECT_EQ(Game::game->endPic_no, 3);
    EXPECT_TRUE(saw("end_pic no=3"));

    // Three pictures side by side, 11.16 units.
    const float w = 3 * 3.72f;
    Node* bc = s->find("bc");
    // 11.16 for the pictures plus 0.35 of margin, 11.51 in all.
    EXPECT_NEAR(worldWidth(bc), w + 0.35f, 1e-3);
    EXPECT_NEAR(worldHeight(bc), 4.19f, 1e-3);
    // The left edge is the centre less half the width. -2.035 is half a picture (1.86) and half
    // the margin (0.175) left of 0, so it does not depend on the number of pictures.
    EXPECT_NEAR(bc->position().x - worldWidth(bc) / 2, -2.035f, 1e-3) << "the frame grows to the right";
    EXPECT_NEAR(s->find("bc_r")->position().x - s->find("bc_l")->position().x, w + 1.5f, 1e-3);
    EXPECT_NEAR(s->find("endSaid")->position().x - s->find("bc_r")->position().x, 6, 1e-3);

    Node* imgs = s->find("imgs");
    EXPECT_EQ(imgs->childCount(), 1u) << "the first picture comes at once";
    run(1);
    EXPECT_EQ(imgs->childCount(), 2u);
    run(1);
    ASSERT_EQ(imgs->childCount(), 3u);
    // Two more seconds after the last picture show that the filling has stopped and does not begin
    // again from the first.
    run(2);
    EXPECT_EQ(imgs->childCount(), 3u);

    const char* order[] = {"pic:die_c.png", "pic:die_a.png", "pic:die_b.png"};
    for (std::size_t i = 0; i < 3; ++i) {
        Node* img = imgs->child(i);
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(img->get<Image>()->sprite, order[i]) << "oldest first";
        EXPECT_TRUE(eng().sprites().has(order[i]));
        // The centres lie one picture's width apart, at 0, 3.72 and 7.44, so the pictures touch
        // without a gap.
        EXPECT_NEAR(img->position().x - imgs->position().x, 3.72f * i, 1e-3);
        EXPECT_NEAR(worldWidth(img), 3.72f, 1e-3);
        EXPECT_NEAR(worldHeight(img), 3.70f, 1e-3);
    }
}

TEST_F(GalleryTest, NoPicturesGiveAnEmptyStrip) {
    Game::game->loadEndPic();
    EXPECT_EQ(Game::game->endPic_no, 0);
    EXPECT_TRUE(saw("end_pic no=0"));
    // With a count of 0 nothing but the margin is left of the width.
    EXPECT_NEAR(worldWidth(strip()->find("bc")), 0.35f, 1e-4);
    run(2);
    EXPECT_EQ(strip()->find("imgs")->childCount(), 0u);
}

TEST_F(GalleryTest, StripStopsWithItsLevel) {
    writePictures({{"die_a.png", 10}, {"die_b.png", 20}, {"die_c.png", 30}});
    Game::game->loadEndPic();
    // Leaves the level while the second and third pictures are still to come; the three seconds
    // that follow cover the moments when both were due.
    Game::game->loadLevel(0);
    run(3);
    EXPECT_EQ(strip(), nullptr);
    EXPECT_EQ(eng().canvas()->find("img"), nullptr) << "no picture made for a gone strip";
}

TEST_F(GalleryTest, ClosingShowWithItsSpeechHeardBefore) {
    // The record marks the speech as heard, so the show goes straight to the swap of the figures.
    // The next test leaves it out and has to wait.
    Tool::record("lau7_1", 1);
    Game::game->showEndPic();
    EXPECT_TRUE(saw("show endPic"));
    EXPECT_TRUE(InputManager::isLock);
    Node* show = eng().scene().root().findChild("end_pic");
    ASSERT_NE(show, nullptr) << "the show hangs at the scene's top";
    EXPECT_TRUE(show->find("man")->activeSelf());
    // The opening moves on one stage a frame: this step swaps the figures, the next makes all
    // pieces active, the third starts the first piece with its sound.
    step();
    EXPECT_FALSE(show->find("man")->activeSelf()) << "the figures swap at once";
    EXPECT_TRUE(show->find("man1")->activeSelf());
    step();
    Node* games = show->find("games");
    for (std::size_t k = 0; k < games->childCount(); ++k) EXPECT_TRUE(games->child(k)->activeSelf()) << k;
    step();
    EXPECT_EQ(played("pop"), 1) << "the first piece starts at once";
    // A piece takes one second. At 1.1 s the first has reached its full height and the second has
    // begun, hence two sounds.
    run(1.1f);
    EXPECT_NEAR(games->child(0)->localScale.y, 3, 1e-3);
    EXPECT_EQ(played("pop"), 2);
    run(1.0f);
    EXPECT_EQ(played("pop"), 3);
    // The pieces do not share one final scale: the first ends at 3, this one at 0.28.
    EXPECT_NEAR(games->child(1)->localScale.y, 0.28f, 1e-3);
    EXPECT_EQ(played("fanfare"), 0);
    EXPECT_EQ(Game::state, Game::States::playing);
    // 1.1 + 1.0 + 0.9 makes 3 s since the first sound; the step before it covers the rounding.
    run(0.9f);
    EXPECT_EQ(played("fanfare"), 1) << "three pieces: the show ends 3 s after they began";
    // The fanfare plays on voice 1, and with it the lock ends and the state changes.
    EXPECT_EQ(eng().mixer().clipOn(1), "fanfare");
    EXPECT_FALSE(InputManager::isLock);
    EXPECT_EQ(Game::state, Game::States::end);
}

TEST_F(GalleryTest, ClosingShowWaitsForItsSpeech) {
    Game::game->showEndPic();
    Node* show = eng().scene().root().findChild("end_pic");
    ASSERT_NE(show, nullptr);
    // The length comes from the game's own reckoning, so the test still holds if the text is
    // changed.
    const float d = Game::game->getSaidTime(show->find("lau7"), 2);
    ASSERT_GT(d, 0);
    // The swap is caught between two looks, 0.1 s before the speech ends and 0.1 s after.
    run(d - 0.1f);
    EXPECT_TRUE(show->find("man")->activeSelf());
    run(0.2f);
    EXPECT_FALSE(show->find("man")->activeSelf());
    EXPECT_TRUE(show->find("man1")->activeSelf());
    // This reaches 3.9 s after the speech, just short of the 4 s; the next 0.2 s goes past it.
    run(3.8f);
    EXPECT_EQ(played("pop"), 0) << "the pieces wait 4 s more";
    run(0.2f);
    EXPECT_EQ(played("pop"), 1);
}

TEST_F(GalleryTest, ShowPicSpeaksEvenIfHeard) {
    auto pic = Node::create("pic");
    // Both the picture and its bubble start hidden, so finding them active later proves that
    // showPic switched them on.
    pic->setActive(false);
    auto lau = Node::create("lau");
    auto bubble = Node::create("0");
    bubble->setActive(false);
    bubble->addChild(Node::create("box"));
    bubble->addChild(Node::create("text"))->add<Text>()->text = "hi";
    lau->addChild(bubble);
    pic->addChild(lau);
    Node* p = Game::game->level_obj->addChild(pic);
    // A record of this kind lets showEndPic skip its speech; here it must make no difference.
    Tool::record("lau_1", 1);
    Game::game->showPic(p);
    EXPECT_TRUE(p->activeSelf());
    run(0.1f);
    EXPECT_TRUE(p->find("lau/0")->activeSelf()) << "the speech starts though heard before";
}
