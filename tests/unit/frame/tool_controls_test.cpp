/*
 * Checks the Tool calls behind taps, the button group, text focus and delayed sounds. Results are
 * read where they take effect: in the log, on the nodes, in the input system and in the mixer.
 */
#include "support/game_content/tool/tool_engine.h"

using namespace tv;

namespace {

class ToolControls : public tooltest::ToolEngine {};

}  // namespace

TEST_F(ToolControls, ATappedObjectGoesToTheClickScriptsByItself) {
    Node* hit = cav("hit");
    Tool::addBt_act(hit);
    ASSERT_NE(hit->get<Button>(), nullptr);
    // A locked screen names the tapped object, which shows it reached the click dispatch.
    InputManager::isLock = true;
    eng().input().click(*hit);
    EXPECT_TRUE(saw("click lock=hit"));

    Node* p9 = level("p9");
    auto* own = p9->add<Button>();
    Tool::addBt_act(p9);
    EXPECT_EQ(p9->getAll<Button>().size(), 1u);  // its own button is reused
    // The rename comes after the button was set up, so the name in the log proves that it is read
    // at the tap.
    p9->setName("p9_");
    own->onClick();
    EXPECT_TRUE(saw("click lock=p9_"));  // the object as it is named at the tap
}

TEST_F(ToolControls, TheButtonGroupSlidesInOrOut) {
    Node* bts = cav("playing/bts");
    Tool::showBt(true);
    EXPECT_TRUE(saw("set bt:bts"));
    run(0.1f);
    // The group rests at -13 when shown and at -130 when hidden, and reaches either within 0.1 s.
    EXPECT_FLOAT_EQ(bts->localPosition.y, -13);
    Tool::showBt(false);
    run(0.1f);
    EXPECT_FLOAT_EQ(bts->localPosition.y, -130);

    bts->setActive(false);
    Tool::showBt(true);
    // An inactive group is not found, and the call logs "null" in place of its name.
    EXPECT_TRUE(saw("set bt:null"));
}

TEST_F(ToolControls, FocusGoesToTheFieldOnDesktopOnly) {
    Node* hit = cav("hit");
    auto* field = hit->add<InputField>();
    Game::isPc = false;
    Tool::toFocus(hit);
    EXPECT_EQ(eng().input().focusedField(), nullptr);
    Game::isPc = true;
    Tool::toFocus(hit);
    EXPECT_EQ(eng().input().focusedField(), field);
    Tool::toFocus(level("p9"));  // no field: the focus stays
    EXPECT_EQ(eng().input().focusedField(), field);
}

TEST_F(ToolControls, ADelayedSoundPlaysOnSourceZeroWhenDue) {
    ASSERT_NE(Sound::own, nullptr);
    Mixer& mixer = eng().mixer();
    const auto from = mixer.playedSeq();
    Tool::sound_de("de", 0);
    // With no delay the sound starts inside the call, before any frame runs.
    EXPECT_EQ(mixer.playedSince(from), (std::vector<std::string>{"de"}));
    EXPECT_EQ(mixer.clipOn(0), "de");

    mixer.stop(0);
    // A new mark after stopping the source keeps the first play out of the later lists.
    const auto later = mixer.playedSeq();
    Tool::sound_de("de", 0.5f);
    // At 0.4 s the sound is still pending; the next 0.1 s brings it to its due time.
    run(0.4f);
    EXPECT_TRUE(mixer.playedSince(later).empty());
    run(0.1f);
    EXPECT_EQ(mixer.playedSince(later), (std::vector<std::string>{"de"}));
}
