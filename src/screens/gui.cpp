/*
 * Opens and closes the start and end screens. Other code reaches the one instance through
 * Gui::own, which is null until onStart() has run, so callers that may come earlier check it.
 * showStart() also acts as the common way home: it leaves the level, resets the state, recentres
 * the camera and frees the input.
 */
#include "screens/gui.h"

#include <map>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv {

Gui* Gui::own = nullptr;

void Gui::describe(FieldVisitor& v) {
    v.field("endObj", endObj);
    v.field("uiCanvas", uiCanvas);
    v.field("app_no", app_no);
    v.field("appUrl_prefix", appUrl_prefix);
    v.field("appUrl_suffix", appUrl_suffix);
    v.field("gamePages", gamePages);
    v.field("review_pc", review_pc);
    v.field("review_phone", review_phone);
}

void Gui::onStart() { own = this; }

void Gui::showStart() {
    if (Game::game) Game::game->leaveLevel();
    Tool::hideBc_line(0);
    Game::state = Game::States::start;
    Node* start = Tool::getCavTr("start");
    if (!start) {
        logger().error("err:no start screen");
        return;
    }
    start->setActive(true);
    if (Node* cam = Tool::camera()) {
        const Vec3 at = start->position();
        // Just x and y follow the screen; the camera keeps its own depth.
        cam->setPosition({at.x, at.y, cam->position().z});
    }
    // A lock of zero length ends any long one still running, such as the 100 set by the fish in
    // the settings.
    InputManager::lockScreen(0, true);
    Tool::toFocus(start->findChild("play"));
    if (Node* chapter = start->findChild("chapter"))
        chapter->setActive(Tool::hasRecord("flashOk") || Tool::getRecord("levelNo", -1) >= 0);
}

void Gui::hideStart(int type) {
    hideSetHint();
    Tool::enableObj("start", false);
    if (type == 1 && Game::game) Game::game->loadLevel(0);
}

void Gui::showEndInfo() {
    Node* end = endObj.get();
    if (!end) {
        logger().error("err:no end screen");
        return;
    }
    // A repeated call just sets the focus. That matters because setEndBt0() spends one "me" each
    // time it runs.
    if (!end->activeSelf()) {
        end->setActive(true);
        Tool::enableObj("playing/up", false);
        if (Node* cam = Tool::camera()) Tool::samePt_xy(end, cam, 'a');
        if (GameEvent::instance) GameEvent::instance->setEndBt0();
        // The label is its own text followed by the current count, however
        // often the screen opens.
        if (Node* score = end->findChild("score"))
            if (Node* label = score->child(0))
                if (auto* t = label->get<Text>()) {
                    // A keyed label is looked up again at each opening, so it follows a change of
                    // language. One without a key is saved the first time, before a count is
                    // added: "Deaths: " with 3 and then 4 gives "Deaths: 4", not "Deaths: 34".
                    if (!t->key.empty())
                        scoreBase_ = engine().localization().text(t->key);
                    else if (!scoreBase_)
                        scoreBase_ = t->text;
                    t->text = *scoreBase_ + std::to_string(Tool::getRecord("dieNo", 0));
                }
    }
    Tool::toFocus(end->findChild("redo"));
}

void Gui::hideEndInfo(bool isRedo) {
    if (Node* end = endObj.get()) end->setActive(false);
    if (isRedo && Game::game) Game::game->loadLevel(0);
}

Node* Gui::getUiComponent(const std::string& name) const {
    Node* ui = uiCanvas.get();
    return ui ? ui->find(name) : nullptr;
}

}  // namespace tv
