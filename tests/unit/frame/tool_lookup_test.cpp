/*
 * Pins down how Tool turns a path into a node: below the level object, below the canvas, from an
 * active object anywhere, or through a node's parent. Expected nodes come from the fixture's own
 * level and cav, and the pointers are compared, so a namesake elsewhere does not pass. Where a
 * test sets Game::game, the search starts from that object's level_obj and cav instead.
 */
#include "support/game_content/tool/tool_engine.h"

using namespace tv;

namespace {

class ToolLookup : public tooltest::ToolEngine {};

struct LevelCase {
    const char* path;
    // True asks for the exact path. With false, a last name that is not found is tried again with
    // a trailing underscore, so p8 gives p8_.
    bool only;
    const char* found;  // path below the level object, or null for none
};

}  // namespace

TEST_F(ToolLookup, LevelPathsFallBackToTheSpentFormOfTheirLastName) {
    const std::vector<LevelCase> cases{
        {"p8", false, "p8_"},
        {"p8", true, nullptr},
        {"p8_", true, "p8_"},
        {"p9", false, "p9"},  // the plain name wins over its spent twin
        {"hall/bell", false, "hall/bell_"},
        {"hall/bell", true, nullptr},
        {"room/lamp", false, nullptr},  // never the spent form of the first part
        {"room_/lamp", true, "room_/lamp"},
        {"ghost", false, "ghost_"},  // inactive objects are found too
        {"nothing", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.only ? " only" : ""));
        Node* want = c.found ? level(c.found) : nullptr;
        if (c.found) {
            // Without this, a node missing from the scene would make both sides null and the case
            // would pass for the wrong reason.
            ASSERT_NE(want, nullptr);
        }
        EXPECT_EQ(Tool::getLevel_tr(c.path, c.only), want);
    }
}

TEST_F(ToolLookup, TheLevelObjectIsTheControllersOnceAGameRuns) {
    Game game;
    Game::game = &game;
    EXPECT_EQ(Tool::getLevel_tr("p9"), nullptr);  // no chapter loaded yet
    Node* other = cav("playing/level_par/level/box");
    // From here level paths start at box, so shelf/cup resolves without naming box.
    game.level_obj = NodeRef(other);
    EXPECT_EQ(Tool::getLevel_tr("shelf/cup"), level("box/shelf/cup"));
    // The canvas root moves in the same way: bts is now found directly, though from the whole
    // canvas it needs the playing/ prefix.
    game.cav = NodeRef(cav("playing"));
    EXPECT_EQ(Tool::getCavTr("bts"), cav("playing/bts"));
    // The static pointer refers to a local object, so it has to be reset before the test returns.
    // The checks above are EXPECTs, which do not return early, so this line is reached.
    Game::game = nullptr;
}

TEST_F(ToolLookup, CanvasPathsFindBelowTheCanvasRoot) {
    EXPECT_EQ(Tool::getCavTr("playing/bts"), cav("playing/bts"));
    EXPECT_EQ(Tool::getCavTr("bts"), nullptr);
    // An empty path means the root itself.
    EXPECT_EQ(Tool::getCavTr(""), eng().canvas());
}

TEST_F(ToolLookup, FalsePathsStartAtAnActiveObjectAnywhere) {
    EXPECT_EQ(Tool::getFalseTr("hall/door"), level("hall/door"));
    EXPECT_EQ(Tool::getFalseTr("box/cup"), level("box/shelf/cup"));  // a descendant, not only a child
    EXPECT_EQ(Tool::getFalseTr("box/shelf/nothing"), level("box/shelf"));  // further parts are ignored
    EXPECT_EQ(Tool::getFalseTr("crowd/target")->tag, "near");  // the nearest namesake
    EXPECT_EQ(Tool::getFalseTr("hidden_top/inner"), nullptr);  // the first part must be active
    EXPECT_EQ(Tool::getFalseTr("hall/nothing"), nullptr);
    EXPECT_EQ(Tool::getFalseTr("cam_pt"), eng().scene().root().findChild("cam_pt"));
}

TEST_F(ToolLookup, SiblingsAreFoundThroughTheParent) {
    // The search starts at the parent of p9, so a path may go down into a sibling, and p9 finds
    // itself by its own name. A null node gives null.
    EXPECT_EQ(Tool::underParObj(level("p9"), "hall/bell_"), level("hall/bell_"));
    EXPECT_EQ(Tool::underParObj(level("p9"), "p9"), level("p9"));
    EXPECT_EQ(Tool::underParObj(level("p9"), "nothing"), nullptr);
    EXPECT_EQ(Tool::underParObj(nullptr, "p9"), nullptr);
}

TEST_F(ToolLookup, TheIntroScreenIsTheFirstLoadedOfItsThreeNames) {
    EXPECT_EQ(Tool::getFlash_tr(), cav("flash1_1"));
    eng().scene().destroyNow(cav("flash1_1"));
    EXPECT_EQ(Tool::getFlash_tr(), cav("flash1_2"));
    // Added as the last child, yet it is found before flash1_2: the order of the names decides,
    // not the order of the siblings.
    auto first = Node::create("flash1");
    eng().canvas()->addChild(first);
    EXPECT_EQ(Tool::getFlash_tr(), first.get());
    eng().scene().destroyNow(cav("flash1_2"));
    eng().scene().destroyNow(first.get());
    EXPECT_EQ(Tool::getFlash_tr(), nullptr);
}
