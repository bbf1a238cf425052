/*
 * Judges the two typed answers of the riddle and, once they are right, enables the collider of
 * tex0. The two input handlers share answer and its running count, while doInput_l2 reads both
 * fields afresh and needs no count.
 */
#include <string>

#include "avatars/player.h"
#include "frame/game.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

Node* levelObj(const std::string& path) { return Player::own ? Player::own->getLevelObj(path) : nullptr; }

InputField* field(const std::string& path) {
    Node* n = levelObj(path);
    return n ? n->get<InputField>() : nullptr;
}

void openTex0() {
    if (Node* tex0 = levelObj("tex0"))
        if (auto* box = tex0->get<BoxCollider>()) box->enabled = true;
}

// Whichever field was typed in, the second one shows the answer too.
void answer(int& inputNo, const std::string& str, const char* right) {
    if (InputField* f = field("Canvas/Input1")) f->text = str;
    if (str == right) {
        ++inputNo;
        logger().log("no=" + std::to_string(inputNo));
    }
    // inputNo is shared by both fields, so one right answer alone leaves it at 1 and tex0 stays
    // shut.
    if (inputNo == 2) {
        openTex0();
        logger().log("text ok");
    }
}

}  // namespace

void Game::getInput0_l2(const std::string& str) { answer(inputNo, str, "鳗"); }

void Game::getInput1_l2(const std::string& str) { answer(inputNo, str, "鲸"); }

// Both fields must exist and hold their exact text at the moment of the call.
void Game::doInput_l2() {
    InputField* first = field("Canvas/Input0");
    InputField* second = field("Canvas/Input1");
    if (first && second && first->text == "鳗" && second->text == "鲸") openTex0();
}

}  // namespace tv
