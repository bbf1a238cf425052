/*
 * Keeps the running score and the best result in the stored records, and shows the score on the
 * help screen.
 */
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

int Game::getMyscore() const { return Tool::getRecord("myScore", 0); }

// The record is written even if the help screen has no score label to update.
void Game::setMyScore(int no) {
    if (Node* help = help_obj.get())
        if (Node* score = help->findChild("score"))
            if (auto* t = score->get<Text>()) engine().localization().bind(*t, "help_score", std::to_string(no));
    Tool::record("myScore", no);
}

void Game::addToMyscore(int no) { setMyScore(getMyscore() + no); }

void Game::saveBest() {
    // Only a higher passNo counts; an equal one writes nothing.
    if (best < passNo) {
        best = passNo;
        Tool::record("best", best);
    }
}

}  // namespace tv
