/*
 * Answers the chapter's two named clicks: the front-or-back choice is settled here, the other is
 * passed to InputEvent. The choice gives the figure its buttons back, prepares the way chosen and
 * closes its panel.
 */
#include <exception>
#include <string>

#include "chapters/chapter0/parts.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "screens/input_event.h"

namespace tv {

namespace {

// The stone man's front-or-back choice; child 0 is named by the answer.
void frontOrBack(Node& obj) {
    Node* numbered = obj.child(0);
    int n = 0;
    try {
        // A missing child counts as 0, the second branch. A name that does not begin with a number
        // throws, and the return then leaves the panel open for another click.
        n = numbered ? std::stoi(numbered->name()) : 0;
    } catch (const std::exception&) {
        logger().error("err:f&b child 0 is not a number: " + obj.path());
        return;
    }
    Game& game = *Game::game;
    if (n != 0) {
        game.playerBtEnable(true, 2, true);
        if (Node* ship = Tool::getLevel_tr("level0_2/ship")) ship->setActive(false);
    } else {
        Node* board = Tool::getLevel_tr("level0_2/board");
        if (Node* p = game.player.get(); p && board) p->setPosition(board->position() + Vec3{-1, 3, 0});
        game.playerBtEnable(true, 2, true);
        if (GameEvent::instance) GameEvent::instance->loadLevel0_1();
        // The collision with "p2" reads this 4 later and then loads "level0_1".
        Tool::record("start_type", 4);
    }
    // The panel is the clicked object's grandparent; it closes after either answer.
    if (Node* par = obj.parent())
        if (Node* panel = par->parent()) panel->setActive(false);
}

void choose(Node& obj) {
    if (InputEvent::instance) InputEvent::instance->choose_l0(&obj);
}

constexpr ClickEntry kChapterClicks[]{
    {"f&b", frontOrBack},
    {"bt_0", choose},
};

}  // namespace

std::span<const ClickEntry> chapter0Clicks() { return kChapterClicks; }

}  // namespace tv
