/*
 * Checks the help panel: the score tip, the daily bonus and share offers, the poll that pays for a
 * share, and the mail link. The set-up builds a small panel by hand and hands it to the
 * controller, which finds the children by name. The tests write records first and then call the
 * controller, since the panel shows what the store says at that moment. Phrases in two languages
 * are loaded so that texts can be checked before and after a language change.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/game.h"
#include "frame/tool.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

// The help panel is scene content the scene's buttons drive; here it is built
// beside the real controller.
class HelpPanelTest : public GameFixture {
protected:
    HelpPanelTest() : GameFixture("game") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        panel = eng().canvas()->addChild(Node::create("help"));
        for (const char* name : {"come", "share1", "score"}) panel->addChild(Node::create(name));
        panel->findChild("score")->add<Text>();
        panel->addChild(Node::create("tip"))->add<Image>();
        // From here the controller works on this panel, so its children must bear the names it
        // looks for.
        Game::game->help_obj = NodeRef(panel);
        // loadPhrases gives a value that tests false when all went well, so this is a check for
        // success.
        ASSERT_FALSE(eng().localization().loadPhrases(
            R"({"help_score": {"Chinese": "Tumble积分:", "English": "Tumble score: "},
                 "help_mail_subject": {"Chinese": "别以为你是开发者我就不敢打你", "English": "Don't hit me"}})", "help.json"));
    }

    float tipAlpha() const { return panel->findChild("tip")->get<Image>()->color.a; }
    bool on(const char* child) const { return panel->findChild(child)->activeSelf(); }

    Node* panel = nullptr;
};

TEST_F(HelpPanelTest, TheTipIsFullOnlyFromAHundredPoints) {
    // 99 and 100 stand on either side of the limit: a hundred itself already counts as full. Both
    // alphas are exact as floats, so plain equality is enough.
    for (const auto& [score, alpha] : {std::pair{0, 0.5f}, {99, 0.5f}, {100, 1.0f}, {400, 1.0f}}) {
        Tool::record("myScore", score);
        Game::game->setHelpTip();
        EXPECT_EQ(tipAlpha(), alpha) << score;
    }
}

TEST_F(HelpPanelTest, SetHelpShowsTheScoreTheDailyBonusAndTheShareOffer) {
    Tool::record("myScore", 42);
    Game::game->setHelp();
    // A reference to the Text itself, so the second look reads the same object without another
    // setHelp.
    const Text& score = *panel->findChild("score")->get<Text>();
    // No language has been chosen yet, so the Chinese phrase is the one shown at first.
    EXPECT_EQ(score.text, "Tumble积分:42");
    ASSERT_TRUE(eng().localization().setLanguage("English"));
    EXPECT_EQ(score.text, "Tumble score: 42") << "the open panel follows a language change";
    EXPECT_TRUE(on("come"));  // no "day" yet: the bonus is due
    EXPECT_TRUE(on("share1"));
    // A stored day this large leaves no bonus due.
    Tool::record("day", 99999999);
    Tool::recordString("shared", "1");
    Game::game->setHelp();
    EXPECT_FALSE(on("come"));
    EXPECT_FALSE(on("share1"));
}

TEST_F(HelpPanelTest, ASharePaysOnceAndEndsThePoll) {
    Tool::record("myScore", 10);
    Game::game->waitForShare();
    run(3);
    EXPECT_EQ(Tool::getRecord("myScore", 0), 10);  // "shared" still "0": nothing, and the poll goes on
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(eng().repeaters().isRepeating(Game::game->node(), "isShared"));
    Tool::recordString("shared", "1");
    // A little over a second, enough for the poll to come round once more and see the changed
    // record.
    run(1.1f);
    // 10 + 300: the share pays 300 points.
    EXPECT_EQ(Tool::getRecord("myScore", 0), 310);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(eng().repeaters().isRepeating(Game::game->node(), "isShared"));
    // If the poll were still going, these seconds would add another 300 or more.
    run(3);
    EXPECT_EQ(Tool::getRecord("myScore", 0), 310);
}

TEST_F(HelpPanelTest, TheMailLinkCarriesTheSubjectEncodedInTheLanguageShown) {
    Game::game->mailAddress = "help@example.org";
    Game::game->OpenMail();
    // Each byte of the UTF-8 text is escaped by itself, so a Chinese character takes three
    // escapes: the first one becomes %E5%88%AB.
    EXPECT_TRUE(saw("open url: mailto:help@example.org?subject=%E5%88%AB%E4%BB%A5%E4%B8%BA%E4%BD%A0%E6%98%AF%E5%BC%80"
                    "%E5%8F%91%E8%80%85%E6%88%91%E5%B0%B1%E4%B8%8D%E6%95%A2%E6%89%93%E4%BD%A0"));
    ASSERT_TRUE(eng().localization().setLanguage("English"));
    Game::game->OpenMail();
    // A space must be %20, not a plus sign, and the apostrophe is escaped too.
    EXPECT_TRUE(saw("open url: mailto:help@example.org?subject=Don%27t%20hit%20me"));
}

}  // namespace
}  // namespace tv
