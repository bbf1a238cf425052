/*
 * Exercises the timed visual effects of Tool on a scene built by the fixture: frame switching,
 * background lines, fades, flashes, the bounce and the patrol. A test fetches nodes with cav
 * (paths below the canvas) or level (paths below the level object), starts an effect, moves time
 * on with run and reads opacity, active flags, names or scale in between. The seconds passed to
 * successive run calls add up, so each expectation belongs to a point on the effect's timeline.
 */
#include "support/game_content/tool/tool_engine.h"

using namespace tv;

namespace {

class ToolEffects : public tooltest::ToolEngine {
protected:
    // The sign is the last part of the path, so line("+") is bc_line/+. The children stand in the
    // order o, +, =, which the three-flag vectors below rely on.
    Node* line(const char* sign) { return cav(std::string("bc_line/") + sign); }
};

// The node must carry a Graphic, since the result of get is used unchecked.
float alpha(Node* n) { return n->get<Graphic>()->color.a; }

// Gives one flag per child in sibling order. It reads each child's own flag, so an inactive parent
// does not change the result.
std::vector<bool> shownChildren(Node* par) {
    std::vector<bool> out;
    for (const auto& c : par->children()) out.push_back(c->activeSelf());
    return out;
}

}  // namespace

TEST_F(ToolEffects, AFrameShowsOneOfTheFirstTwoChildren) {
    Node* par = level("crowd");  // children: deep, target
    par->addChild(Node::create("third"));
    // Index 0 or 1 shows that child and hides the other of the first two; 2 and -1 hide both. The
    // third child stays shown throughout, so setFrame must not touch it.
    const std::vector<std::pair<int, std::vector<bool>>> cases{
        {0, {true, false, true}}, {1, {false, true, true}}, {2, {false, false, true}}, {-1, {false, false, true}}};
    for (const auto& [index, want] : cases) {
        Tool::setFrame(par, index);
        EXPECT_EQ(shownChildren(par), want) << index;
    }
}

TEST_F(ToolEffects, RunFrameShowsFrameOneForAWhile) {
    Node* par = level("crowd");
    Tool::runFrame(par, 0.5f);
    EXPECT_EQ(shownChildren(par), (std::vector<bool>{false, true}));
    // At 0.4 s of 0.5 the second child is still up; the next 0.1 s completes the time and the
    // first child returns.
    run(0.4f);
    EXPECT_EQ(shownChildren(par), (std::vector<bool>{false, true}));
    run(0.1f);
    EXPECT_EQ(shownChildren(par), (std::vector<bool>{true, false}));
}

TEST_F(ToolEffects, ABackgroundLineShowsAtTheCameraOnTopWithOrWithoutAFade) {
    Tool::camera()->setPosition({3, -1, -10});
    Tool::showBc_line("o", 0);
    Node* bc = cav("bc_line");
    EXPECT_EQ(bc, eng().canvas()->children().back().get());
    EXPECT_NEAR(bc->position().x, 3, 1e-5);
    EXPECT_NEAR(bc->position().y, -1, 1e-5);
    EXPECT_EQ(shownChildren(bc), (std::vector<bool>{true, false, false}));
    run(0.5f);
    EXPECT_FLOAT_EQ(alpha(line("o")), 0.8f);  // its own opacity

    Tool::showBc_line("=", 0.5f);
    EXPECT_EQ(shownChildren(bc), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(alpha(line("=")), 0.0f);
    // Halfway through the 0.5 s fade the opacity need only lie between 0 and the line's own
    // 100/255, so the test does not fix the easing curve.
    run(0.25f);
    EXPECT_GT(alpha(line("=")), 0.0f);
    EXPECT_LT(alpha(line("=")), 100.0f / 255);
    run(0.25f);
    EXPECT_FLOAT_EQ(alpha(line("=")), 100.0f / 255);
}

TEST_F(ToolEffects, HidingTheBackgroundLinesFadesTheShownOnesFirst) {
    // The scene starts with o hidden and the other two shown, so those two have to stay active
    // until the 0.4 s are over.
    Tool::hideBc_line(0.4f);
    EXPECT_TRUE(saw("hide bc line"));
    EXPECT_EQ(shownChildren(cav("bc_line")), (std::vector<bool>{false, true, true}));
    run(0.2f);
    EXPECT_EQ(shownChildren(cav("bc_line")), (std::vector<bool>{false, true, true}));
    EXPECT_LT(alpha(line("+")), 0.8f);
    EXPECT_EQ(alpha(line("o")), 0.8f);  // hidden ones are left alone
    run(0.2f);
    EXPECT_EQ(shownChildren(cav("bc_line")), (std::vector<bool>{false, false, false}));

    Tool::showBc_line("+", 0);
    EXPECT_FLOAT_EQ(alpha(line("+")), 0.8f) << "a faded-out line shows again at its own opacity";
    Tool::hideBc_line(0.4f);
    run(0.2f);
    Tool::showBc_line("+", 0);
    // The hide was 0.2 s old when the line was shown again, so this reaches 0.5 s, past its 0.4 s
    // end. A hide still running would have switched the line off by now.
    run(0.3f);
    EXPECT_TRUE(line("+")->activeSelf()) << "showing it again stops the hide under way";

    // With a time of zero the line is off at once, without any run.
    Tool::hideBc_line(0);
    EXPECT_FALSE(line("+")->activeSelf());
}

TEST_F(ToolEffects, FadeUiFadesEveryActiveGraphicBelowAndLocksInput) {
    Node* bc = cav("bc_line");
    // Fades to opacity 0.5 over 0.4 s; the last argument asks for the input lock, which lasts as
    // long as the fade.
    Tool::fadeUi(bc, 0.5f, 0.4f, true);
    EXPECT_TRUE(InputManager::isLock);
    EXPECT_FLOAT_EQ(InputManager::getLockTime_second(), 0.4f);
    run(0.4f);
    EXPECT_FLOAT_EQ(alpha(line("+")), 0.5f);
    EXPECT_FLOAT_EQ(alpha(line("=")), 0.5f);
    EXPECT_FLOAT_EQ(alpha(line("o")), 0.8f);  // inactive: untouched
    EXPECT_TRUE(bc->activeSelf());

    // A fade to 0 also deactivates the node itself, but not before the full 0.4 s; the fade to 0.5
    // above left it active.
    Tool::fadeUi(bc, 0, 0.4f, false);
    run(0.3f);
    EXPECT_TRUE(bc->activeSelf());
    run(0.1f);
    EXPECT_FALSE(bc->activeSelf());
    EXPECT_EQ(alpha(line("+")), 0.0f);
}

TEST_F(ToolEffects, OpacitySettersKeepTheColour) {
    Node* plus = line("+");
    // Three different channel values, so a setter that mixed up or overwrote one of them would
    // show.
    plus->get<Image>()->color = {0.2f, 0.4f, 0.6f, 1};
    Tool::setA(plus, 0.3f);
    const Color c = plus->get<Image>()->color;
    EXPECT_EQ(c.r, 0.2f);
    EXPECT_EQ(c.g, 0.4f);
    EXPECT_EQ(c.b, 0.6f);
    EXPECT_EQ(c.a, 0.3f);

    Node* o = line("o");
    // Activates the hidden line, drops it to 0 and fades it to full opacity, not back to the 0.8
    // it had before.
    Tool::fadeShow(o, 0.5f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(alpha(o), 0.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(alpha(o), 1);
}

TEST_F(ToolEffects, AFlashFadesInHoldsAndFadesOut) {
    Node* plus = line("+");
    Tool::setA(plus, 0);
    // Sampled at 0.5, 1.4 and 2.0 s: full at the first two, gone at the last.
    Tool::flashGraphic(plus, 1);
    run(0.5f);
    EXPECT_FLOAT_EQ(alpha(plus), 1);
    run(0.9f);
    EXPECT_FLOAT_EQ(alpha(plus), 1);
    run(0.6f);
    EXPECT_FLOAT_EQ(alpha(plus), 0);
}

TEST_F(ToolEffects, FlashNameIsACoolDownOfTheSpentMark) {
    Node* p9 = level("p9");
    // The name carries the trailing underscore for the given 0.5 s and then gets its old form
    // back, so a path lookup can tell the two states apart meanwhile.
    Tool::flashName(p9, 0.5f);
    EXPECT_EQ(p9->name(), "p9_");
    run(0.4f);
    EXPECT_EQ(p9->name(), "p9_");
    run(0.1f);
    EXPECT_EQ(p9->name(), "p9");
}

TEST_F(ToolEffects, TheBounceGrowsThenSettlesAtOne) {
    Node* p9 = level("p9");
    Tool::bound_an(p9);
    run(0.2f);
    EXPECT_NEAR(p9->localScale.x, 1.1f, 0.02f);
    EXPECT_NEAR(p9->localScale.y, 1.1f, 0.02f);
    run(0.5f);
    EXPECT_FLOAT_EQ(p9->localScale.x, 1);
    EXPECT_FLOAT_EQ(p9->localScale.y, 1);
    EXPECT_FLOAT_EQ(p9->localScale.z, 1);
}

TEST_F(ToolEffects, RepeatMovePatrolsForEverFacingItsWay) {
    Node* p = eng().scene().root().addChild(Node::create("walker"));
    p->setActive(false);
    p->setPosition({1, 0, 0});
    // Starting at x 1 with distance 2, the walker is at 3 after 0.5 s and back at 1 after 1 s. The
    // second lap shows that the movement repeats and does not drift.
    Tool::repeatMove(p, 2, 0.5f);
    EXPECT_TRUE(p->activeSelf());
    for (int lap = 0; lap < 2; ++lap) {
        SCOPED_TRACE(lap);
        run(0.5f);
        EXPECT_NEAR(p->position().x, 3, 0.05f);
        EXPECT_EQ(p->localScale.x, -1.0f);
        run(0.5f);
        EXPECT_NEAR(p->position().x, 1, 0.05f);
        EXPECT_EQ(p->localScale.x, 1.0f);
    }
}
