/*
 * Checks the log-in at the end of chapter 6, first the account rule by itself and then the two
 * input fields in the level. An accepted account hides its field and shows the password field; the
 * right password hides that one too, shows the end picture and locks the input. A wrong entry
 * leaves the current field open for another try. The fields therefore have to be filled in this
 * order.
 */
#include <string>

#include "controls/input_manager.h"
#include "frame/game.h"
#include "support/game_content/twins/twins_engine.h"

using namespace tv;
using tv::twinstest::TwinsEngine;

namespace {

struct AccountCase {
    const char* typed;
    bool accepted;
};

// The quotes keep the empty text and the trailing space in "ok " visible in a failure.
void PrintTo(const AccountCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class AccountCaseTest : public ::testing::TestWithParam<AccountCase> {};

// The typed text must equal the whole setting in one of the two forms, so a longer, shorter or
// padded text fails.
TEST_P(AccountCaseTest, OnlyTheAllLowerAndAllUpperFormsAreAccepted) {
    const AccountCase& c = GetParam();
    EXPECT_EQ(Game::isAccount_l6(c.typed, "ok"), c.accepted) << c.typed;
    EXPECT_EQ(Game::isAccount_l6(c.typed, "OK"), c.accepted) << "however the setting is written: " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Chapter6, AccountCaseTest,
                         ::testing::Values(AccountCase{"ok", true}, AccountCase{"OK", true}, AccountCase{"Ok", false},
                                           AccountCase{"oK", false}, AccountCase{"", false}, AccountCase{"ok ", false},
                                           AccountCase{"okk", false}, AccountCase{"o", false}));

// Typed text and setting are equal here, so a plain comparison would let the empty entry in.
TEST(Chapter6Account, AnEmptySettingAcceptsNothing) { EXPECT_FALSE(Game::isAccount_l6("", "")); }

// The level's own two fields: the account first, then the password.
class Chapter6LogInTest : public TwinsEngine {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TwinsEngine::SetUp());
        Game::levelNo = 6;
        play();
        Node* canvas = level("")->addChild(Node::create("Canvas"));
        account = field(*canvas, "Input1");
        password = field(*canvas, "Input");
        endPic = level("")->addChild(Node::create("endPic"));
        endPic->setActive(false);
        // Set by the test, so the outcome does not depend on the configured account.
        Game::game->account_l6 = "ok";
    }
    // The canvas owns the new node; the pointer returned is good only while that node lives.
    static InputField* field(Node& canvas, const char* name) {
        Node* n = canvas.addChild(Node::create(name));
        n->setActive(false);
        return n->add<InputField>();
    }
    // Ends an edit by hand: the field's text and the callback's argument must agree, as they would
    // after real typing.
    void typeIn(InputField* f, const std::string& text) {
        f->text = text;
        f->onEndEdit(text);
        run(0.1f);
    }
    InputField* account = nullptr;
    InputField* password = nullptr;
    Node* endPic = nullptr;
};

TEST_F(Chapter6LogInTest, AMixedCaseAccountKeepsThePasswordHidden) {
    Game::game->setInputTrue_l6_1(true);
    EXPECT_TRUE(account->node()->activeSelf());
    typeIn(account, "Ok");
    EXPECT_TRUE(account->node()->activeSelf());
    EXPECT_FALSE(password->node()->activeSelf());
    typeIn(account, "OK");
    EXPECT_TRUE(saw("input acount ok"));
    EXPECT_FALSE(account->node()->activeSelf());
    EXPECT_TRUE(password->node()->activeSelf());
}

TEST_F(Chapter6LogInTest, OnlyTheOneCharacterEndsTheGame) {
    Game::game->setInputTrue_l6_1(true);
    typeIn(account, "ok");
    // The doubled character shows that the password must match as a whole, not merely contain the
    // right one.
    for (const char* wrong : {"钥匙", "丱丱", ""}) {
        typeIn(password, wrong);
        EXPECT_FALSE(endPic->activeSelf()) << wrong;
        EXPECT_FALSE(InputManager::isLock) << wrong;
    }
    typeIn(password, "丱");
    EXPECT_TRUE(saw("tex ok"));
    EXPECT_TRUE(endPic->activeSelf());
    EXPECT_FALSE(password->node()->activeSelf());
    EXPECT_TRUE(InputManager::isLock);
}

}  // namespace
