/*
 * Checks the short effects of play: laughs, lightning with its flash, smoke and speech, and the
 * picture that kills. The set-up brings a twins level into play and swaps the sound list for known
 * names, so that a clip can be traced back to its index. The tests start an effect, run the clock
 * to just before and just after a moment and look at the state, the nodes and the clips played.
 * Helpers add nodes to the level and count those of one name.
 */
#include <set>
#include <string>
#include <vector>

#include "controls/input_manager.h"
#include "frame/game.h"
#include "services/sound.h"
#include "support/game_content/twins/twins_engine.h"

using namespace tv;
using tv::twinstest::TwinsEngine;

namespace {

class GameEffectsTest : public TwinsEngine {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TwinsEngine::SetUp());
        land();
        play();
        // The laugh table's three clips by their places in the indexed list.
        Sound::own->sounds.assign(62, "jump");
        // Every other place holds "jump", so a laugh picked from a wrong index would show up in
        // the list of clips played.
        Sound::own->sounds[35] = "laugh_a";
        Sound::own->sounds[39] = "laugh_b";
        Sound::own->sounds[58] = "laugh_c";
    }
    Node* made(const std::string& name, Vec2 at, bool active = true) {
        // The node joins the level before it is placed, because its position in the world depends
        // on its parent.
        Node* n = level("")->addChild(Node::create(name));
        n->setPosition({at, 0});
        n->setActive(active);
        return n;
    }
    // Adds 1 for each direct child with exactly this name. A count tells one puff from two, which
    // a lookup by name cannot.
    int named(const std::string& name) const {
        int n = 0;
        for (const auto& c : level("")->children()) n += c->name() == name;
        return n;
    }
};

TEST_F(GameEffectsTest, TheRandomLaughIsOneOfTheTableOnTheSecondVoice) {
    Mixer& mixer = eng().mixer();
    const auto from = mixer.playedSeq();
    // If the three are equally likely, the chance that one of them is absent after 30 draws is
    // about 3 * (2/3)^30, some 2 in 100000, so the exact comparison of the sets is steady.
    for (int i = 0; i < 30; ++i) Game::game->smile(0.0f);
    const auto played = mixer.playedSince(from);
    ASSERT_EQ(played.size(), 30u);
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
              (std::set<std::string>{"laugh_a", "laugh_b", "laugh_c"}));
    EXPECT_NE(mixer.clipOn(1), "");
}

TEST_F(GameEffectsTest, ALaughByIndexWaitsAndMinusOneIsTheDefault) {
    Mixer& mixer = eng().mixer();
    const auto from = mixer.playedSeq();
    Game::game->smile(-1, 0, 0.5f);
    run(0.4f);
    EXPECT_TRUE(mixer.playedSince(from).empty());
    // 0.4 + 0.15 = 0.55 s, just past the delay of 0.5. The clip is the one at index 58.
    run(0.15f);
    EXPECT_EQ(mixer.playedSince(from), (std::vector<std::string>{"laugh_c"}));
}

TEST_F(GameEffectsTest, LightningThatKillsEndsPlayOnlyAfterItsFlashAndLeavesSmokeAtItsMark) {
    Node* m = man("man0");
    // The second argument asks for the death; the test below passes false and play goes on.
    Node* bolt = Game::game->showLightning(m, true);
    ASSERT_NE(bolt, nullptr);
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_NEAR(bolt->position().x, m->position().x, 1e-3f);
    run(0.5f);
    EXPECT_EQ(Game::state, Game::States::playing) << "the flash is not over";
    EXPECT_EQ(named("smoke"), 0);
    // At 0.7 s the flash is over, its node is gone and the state has changed, but the smoke is not
    // due before 1 s.
    run(0.2f);
    EXPECT_EQ(Game::state, Game::States::end);
    EXPECT_EQ(named("lightning"), 0);
    run(0.4f);
    ASSERT_EQ(named("smoke"), 1) << "smoke 1 s after the strike";
    Node* smoke = level("smoke");
    EXPECT_NEAR(smoke->position().x, m->position().x, 1e-3f);
    // The end screen cancels every timed callback; the puff still thins out and goes.
    Game::game->end();
    // Read after end(), so the drop that follows can come just from a fade that end() did not
    // stop.
    const float before = smoke->get<Graphic>()->color.a;
    run(0.5f);
    EXPECT_LT(smoke->get<Graphic>()->color.a, before);
    // 1.1 s since end(), more than the one second a puff lasts.
    run(0.6f);
    EXPECT_EQ(named("smoke"), 0);
}

TEST_F(GameEffectsTest, LightningOnM1ShowsM3InTheFiguresPlaceWhileItSpeaks) {
    Node* figure = Game::game->player.get();
    ASSERT_NE(figure, nullptr);
    figure->setActive(true);
    Node* m1 = made("m1", {2, -1});
    // Same place as m1 but hidden: it takes over from the figure for as long as the speech runs.
    Node* m3 = made("m3", {2, -1}, false);
    Node* lau11 = made("lau11", {2, 0});
    Node* bubble = lau11->addChild(Node::create("0"));
    bubble->setActive(false);
    bubble->addChild(Node::create("box"));
    bubble->addChild(Node::create("text"))->add<Text>()->text = "ouch, that hurt a lot";
    // Taken from the game, since the time depends on the text in the bubble.
    const float said = Game::game->getSaidTime(lau11, -1);
    ASSERT_GT(said, 1.0f);
    Game::game->showLightning(m1, false);
    // Just past the second at which smoke would otherwise appear. With a speech to come the
    // figures change places first and the smoke is put off.
    run(1.05f);
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(m3->activeSelf());
    EXPECT_EQ(named("smoke"), 0);
    // Now at 1.05 s plus the whole speech: the exchange is undone and the smoke appears.
    run(said);
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_FALSE(m3->activeSelf());
    EXPECT_EQ(named("smoke"), 1);
    EXPECT_EQ(Game::state, Game::States::playing) << "no death asked for";
    run(1.05f);
    EXPECT_EQ(named("smoke"), 0) << "a puff lasts 1 s";
}

TEST_F(GameEffectsTest, ShowAndDieShowsTheHiddenPictureAndEndsTheLife) {
    Node* trap = made("trap", {1, 0}, false);
    auto* img = trap->add<Image>();
    // Hidden twice, by the node and by its image, so showAndDie has to switch both on. No frame
    // runs before the checks: all of it happens inside the call.
    img->enabled = false;
    Game::game->showAndDie(trap);
    EXPECT_TRUE(trap->activeSelf());
    EXPECT_TRUE(img->enabled);
    EXPECT_EQ(Game::state, Game::States::end);
}

}  // namespace
