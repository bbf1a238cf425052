/*
 * Ties a scene button to one operation on the game, chosen by the text in `call`. At start the
 * component hooks its node's button; a tap that the input manager accepts goes to run, which finds
 * the name in a fixed table.
 */
#include "screens/scene_call.h"

#include <map>

#include "controls/input_manager.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

// Uses Game::game unchecked and relies on run having tested it. Closing skips the camera and focus
// steps and only deactivates the panel.
void showHelp(bool b) {
    Node* panel = Game::game->help_obj.get();
    if (!panel) return;
    if (b) {
        Tool::toCam(panel);
        panel->setAsLastSibling();
    }
    panel->setActive(b);
    if (b) Tool::toFocus(panel->findChild("mail"));
}

const std::map<std::string, void (*)(), std::less<>> kCalls{
    {"openHelp",
     [] {
         showHelp(true);
         Game::game->setHelp();
     }},
    {"closeHelp", [] { showHelp(false); }},
    {"waitForShare", [] { Game::game->waitForShare(); }},
    {"OpenMail", [] { Game::game->OpenMail(); }},
};

}  // namespace

void SceneCall::describe(FieldVisitor& v) {
    v.field("call", call);
}

void SceneCall::onStart() {
    Button* bt = node()->get<Button>();
    // A node without a button is given one, so `call` works on it too.
    if (!bt) bt = node()->add<Button>();
    bt->onClick.add([this, ref = NodeRef(node())] {
        if (InputManager::takeTap(ref.get())) run(call);
    });
}

void SceneCall::run(const std::string& call) {
    if (!Game::game) return;
    if (auto it = kCalls.find(call); it != kCalls.end()) return it->second();
    logger().error("err:no scene call " + call);
}

}  // namespace tv
