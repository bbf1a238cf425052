/*
 * Finds the twin men by name and answers who is steered and who is idle. Each lookup searches the
 * level's tree afresh, so it still works after a platform has taken a man as its child, and a
 * missing level or man comes back as null.
 */
#include "avatars/twin_men.h"

#include "avatars/man_4.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

// Searches depth first and leaves the root itself out. Where a name occurs twice, the first in
// that order wins.
Node* findBelow(Node& root, std::string_view name) {
    for (const auto& c : root.children()) {
        if (c->name() == name) return c.get();
        if (Node* deeper = findBelow(*c, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

Node* findMan(std::string_view name) {
    Node* level = Tool::levelRoot();
    return level ? findBelow(*level, name) : nullptr;
}

Man_4* manOf(Node* man) { return man ? man->get<Man_4>() : nullptr; }

Node* controlledMan() { return GameEvent::instance ? GameEvent::instance->getActPlayer() : nullptr; }

Node* otherMan(const Node& man) { return findMan(man.name() == "man0" ? "man1" : "man0"); }

void takeOverFromFigure() {
    // The game must exist by now, as it is used without a test.
    Game& game = *Game::game;
    if (Node* p = game.player.get()) p->setActive(false);
    Node* man0 = findMan("man0");
    game.cam_tar = NodeRef(man0);
    game.act_obj = NodeRef(man0);
}

int changeIndex() {
    Node* man0 = findMan("man0");
    const Image* img = man0 ? man0->get<Image>() : nullptr;
    // A nearly opaque "man0" is the one in control, so the answer is 1, for "man1"; at an alpha of
    // 0.5, or without a "man0", it is 0.
    return img && img->color.a > 0.9f ? 1 : 0;
}

}  // namespace tv
