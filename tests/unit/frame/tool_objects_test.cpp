/*
 * Covers how Tool creates, reuses, removes and fades out nodes. loadTr either returns a node
 * already present under the parent its code selects or copies a template there, while the removing
 * calls rename a node with a trailing underscore and destroy it now or later. Tests hold a NodeRef
 * to see when a node is gone, because it turns false on destruction while a raw pointer would
 * dangle. Several expectations read the log through saw to tell a fresh copy from a reused node.
 */
#include "support/game_content/tool/tool_engine.h"

using namespace tv;

namespace {

class ToolObjects : public tooltest::ToolEngine {};

float alpha(Node* n) { return n->get<Graphic>()->color.a; }

}  // namespace

TEST_F(ToolObjects, LoadingFreshAlwaysMakesANewActiveNamedTranslatedCopy) {
    Node* existing = cav("hit");
    // The code c puts the copy under the canvas; true asks for a new copy even though a node named
    // hit is already there.
    Node* copy = Tool::loadTr("hit", 'c', true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, existing);
    EXPECT_EQ(copy->parent(), eng().canvas());
    EXPECT_EQ(copy->name(), "hit");
    EXPECT_TRUE(copy->activeSelf());  // the template itself is inactive
    EXPECT_EQ(copy->localPosition.x, 20);  // the template's local place under its new parent
    EXPECT_EQ(copy->get<Text>()->text, eng().localization().text("hit_word"));
    EXPECT_NE(Tool::loadTr("hit", 'c', true), copy);
    EXPECT_TRUE(saw("load ------hit"));
}

TEST_F(ToolObjects, LoadingHangsTheCopyUnderTheParentOfItsCode) {
    // The code picks the parent: c the canvas, l the level object, x the scene root. level("") is
    // the level object itself.
    const std::vector<std::pair<char, Node*>> cases{
        {'c', eng().canvas()}, {'l', level("")}, {'x', &eng().scene().root()}};
    for (const auto& [code, parent] : cases) {
        SCOPED_TRACE(std::string(1, code));
        Node* copy = Tool::loadTr("DeathParticles2", code, true);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent(), parent);
    }
}

TEST_F(ToolObjects, LoadingReusesAnExistingObjectUnlessFresh) {
    EXPECT_EQ(Tool::loadTr("hit", 'c', false), cav("hit"));
    EXPECT_EQ(Tool::loadTr("p8", 'l', false), level("p8_"));  // spent form allowed below the level
    // The load line is logged for a copy that is made, so its absence shows that both calls above
    // reused a node.
    EXPECT_FALSE(saw("load ------hit"));
    // The search stays below the parent of the code, so the hit on the canvas does not count and a
    // copy is made. The same call then finds that copy.
    Node* made = Tool::loadTr("hit", 'l', false);  // none below the level yet
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), level(""));
    EXPECT_EQ(Tool::loadTr("hit", 'l', false), made);
}

TEST_F(ToolObjects, AMissingTemplateIsAnErrorAndNothing) {
    EXPECT_EQ(Tool::loadTr("nope", 'c', true), nullptr);
    EXPECT_TRUE(saw("load resources err:nope"));
    EXPECT_FALSE(saw("load ------nope"));
}

TEST_F(ToolObjects, RemovingSpendsAndDestroysNowOrAtTheEndOfTheFrame) {
    Node* p9 = level("p9");
    NodeRef ref(p9);
    // With true the node is gone before the call returns, which is why the reference is checked
    // without a run.
    Tool::reName_removed(p9, true);
    EXPECT_FALSE(ref);
    EXPECT_EQ(level("p9"), nullptr);

    // The shared pointer keeps the object readable after its removal. With false the node is
    // renamed and marked destroyed at once.
    auto kept = level("hall")->shared();
    Tool::reName_removed(kept.get(), false);
    EXPECT_EQ(kept->name(), "hall_");
    EXPECT_TRUE(kept->destroyed());
    // Even the fallback to hall_ must not return the node that was just removed.
    EXPECT_EQ(Tool::getLevel_tr("hall"), nullptr);
}

TEST_F(ToolObjects, RemovingAndShowingByPathActOnlyOnWhatExists) {
    Tool::removedObj("hit", 'c');
    EXPECT_EQ(cav("hit"), nullptr);
    Tool::removedObj("hall/door", 'l');
    EXPECT_EQ(level("hall/door"), nullptr);
    Tool::removedObj("p8", 'l');  // the exact path only
    EXPECT_NE(level("p8_"), nullptr);
    // A path that leads nowhere must be ignored, as in the last enableObj call below.
    Tool::removedObj("nothing", 'c');

    Tool::enableObj("playing/bts", false);
    EXPECT_FALSE(cav("playing/bts")->activeSelf());
    Tool::enableObj("playing/bts", true);
    EXPECT_TRUE(cav("playing/bts")->activeSelf());
    Tool::enableObj("nothing", true);
}

TEST_F(ToolObjects, FadeDieSpendsFadesAndThenDestroys) {
    Node* line = cav("bc_line/+");
    NodeRef ref(line);
    // The new name is set at once, before any fading, so lookups by the plain name miss the dying
    // node from the start.
    Tool::fadeDie(line, 0.5f);
    EXPECT_EQ(line->name(), "+_");
    run(0.25f);
    // The raw pointer is read next, so the test must stop here if the node is already gone.
    ASSERT_TRUE(ref);
    EXPECT_GT(alpha(line), 0.0f);
    EXPECT_LT(alpha(line), 0.8f);
    // Brings the total to 0.55 s, just past the 0.5 s fade, after which the node is destroyed.
    run(0.3f);
    EXPECT_FALSE(ref);
}

TEST_F(ToolObjects, ChildFadeFadesTheChildrenAndOptionallyTheParent) {
    Node* line = cav("bc_line");
    // Gives the parent a graphic of its own, so that it has an opacity which can stay or fade.
    line->add<Image>()->color.a = 1;
    // The number is the opacity to reach, not a time: after 0.3 s the three children are at 0.2,
    // including o, which starts inactive. With both flags false the parent keeps its 1.
    Tool::child_fade(line, 0.2f, false, false);
    run(0.3f);
    for (const char* name : {"o", "+", "="}) EXPECT_FLOAT_EQ(alpha(line->findChild(name)), 0.2f) << name;
    EXPECT_FLOAT_EQ(alpha(line), 1);

    NodeRef ref(line);
    // With both flags true the parent fades along and is destroyed at 0.3 s, whatever the target
    // opacity.
    Tool::child_fade(line, 0.6f, true, true);
    run(0.2f);
    ASSERT_TRUE(ref);
    EXPECT_LT(alpha(line), 1);
    run(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(ToolObjects, ParticlesAppearAtThePointAndGoAfterThreeSeconds) {
    // The number is appended to the template name, so 2 loads DeathParticles2; a number without a
    // template, such as 9 below, only logs an error.
    Tool::showParticles({1.5f, -2}, 2);
    Node* particles = cav("DeathParticles2");
    ASSERT_NE(particles, nullptr);
    NodeRef ref(particles);
    EXPECT_FLOAT_EQ(particles->position().x, 1.5f);
    EXPECT_FLOAT_EQ(particles->position().y, -2);
    EXPECT_FLOAT_EQ(particles->position().z, 0);
    run(2.9f);
    EXPECT_TRUE(ref);
    run(0.1f);
    EXPECT_FALSE(ref);
    // The end of a life meanwhile cancels the timed callbacks, not the particles' own timer.
    Tool::showParticles({0, 0}, 2);
    NodeRef again(cav("DeathParticles2"));
    ASSERT_TRUE(again);
    // Leaves a callback pending on delay_obj, so the kill on the next line has something to
    // cancel.
    Game::delay_do([] {}, 1);
    eng().tweens().kill(Game::delay_obj.get());
    run(3.05f);
    EXPECT_FALSE(again);
    Tool::showParticles({0, 0}, 9);
    EXPECT_TRUE(saw("load resources err:DeathParticles9"));
}

TEST_F(ToolObjects, ChangeImageShowsTheNamedSprite) {
    Node* line = cav("bc_line/o");
    Tool::change_img(line, "flash_man02");
    EXPECT_EQ(line->get<Image>()->sprite, "flash_man02");
    Tool::change_img(cav("hit"), "flash_man02");  // no image: nothing to change
}
