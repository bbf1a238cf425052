/*
 * Builds the pause menu on first use, then shows and hides that one object. Opening remembers the
 * current focus, stops the engine and moves the focus to "resume"; closing undoes these steps.
 * Button clicks run through one table of actions, and the changed levels and language become
 * visible when follow next rewrites the labels and button colours from the settings.
 */
#include "screens/pause_menu.h"

#include <functional>
#include <map>
#include <string>

#include "controls/focus.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/scene/node_ref.h"
#include "screens/gui.h"
#include "services/player_settings.h"

namespace tv {

namespace {

// Written by open and handed back by close, so it must be taken before the menu claims the focus.
NodeRef before;  // the focus play had

// No range check is needed here, since setMusic clamps: a step up from 100 stays at 100, a step
// down from 0 stays at 0.
void stepMusic(int by) { PlayerSettings::setMusic(PlayerSettings::music() + by); }
void stepEffects(int by) { PlayerSettings::setEffects(PlayerSettings::effects() + by); }

// As the play screen's own back button does: the level goes, the start screen comes.
void home() {
    // Closing comes first, so the engine runs again even when the checks below end the function
    // early.
    PauseMenu::close();
    Game* g = Game::game;
    if (!g || !Gui::own) return;
    g->resetPlayer_sta();
    g->delectLevelObj();
    g->playerBtEnable(false, 2, true);
    Tool::enableObj("playing/up", false);
    Gui::own->showStart();
}

const std::map<std::string, std::function<void()>>& actions() {
    // Each key is both the action's name and the path of its button under the menu node, so
    // renaming one side alone leaves the button dead and logged as missing.
    static const std::map<std::string, std::function<void()>> table{
        {"resume", [] { PauseMenu::close(); }},
        {"music/down", [] { stepMusic(-PlayerSettings::kStep); }},
        {"music/up", [] { stepMusic(PlayerSettings::kStep); }},
        {"effects/down", [] { stepEffects(-PlayerSettings::kStep); }},
        {"effects/up", [] { stepEffects(PlayerSettings::kStep); }},
        {"language/china", [] { engine().localization().setLanguage("Chinese"); }},
        {"language/english", [] { engine().localization().setLanguage("English"); }},
        {"fullscreen", [] { engine().toggleFullscreen(); }},
        {"home", home},
    };
    return table;
}

Node* menu() { return Tool::getCavTr("pause"); }

void setText(Node* owner, const std::string& path, const std::string& text) {
    Node* n = owner ? owner->find(path) : nullptr;
    if (auto* t = n ? n->get<Text>() : nullptr) t->text = text;
}

void mark(Node* button, bool chosen) {
    if (auto* image = button ? button->get<Image>() : nullptr) image->sprite = chosen ? "btn_orange" : "btn_blue";
}

// Click handlers are added here and nowhere else. open calls this only when no menu is found; a
// second call on the same node would make each click act twice, moving a level by 20 instead of
// 10.
Node* build() {
    Node* m = Tool::loadTr("pause", 'c', false);
    if (!m) return nullptr;
    for (const auto& [path, action] : actions()) {
        Node* bt = m->find(path);
        Button* button = bt ? bt->get<Button>() : nullptr;
        if (!button) {
            logger().error("err:pause menu has no button " + path);
            continue;
        }
        button->onClick.add(action);
    }
    return m;
}

}  // namespace

// An active menu alone is not enough: the engine must be paused as well.
bool PauseMenu::shown() {
    Node* m = menu();
    return m && m->activeInHierarchy() && engine().paused();
}

void PauseMenu::open() {
    Node* m = menu();
    if (!m) m = build();
    if (!m) return;
    before = NodeRef(Focus::current());
    engine().setPaused(true);
    m->setActive(true);
    m->setAsLastSibling();
    // This has to follow setActive, because follow returns at once for an inactive menu.
    follow();
    Focus::set(m->findChild("resume"));
    logger().log("pause");
}

void PauseMenu::close() {
    // A missing menu does not stop the rest: the engine is still unpaused and the focus given
    // back.
    if (Node* m = menu()) m->setActive(false);
    engine().setPaused(false);
    Focus::set(before.get());
    logger().log("resume");
}

void PauseMenu::follow() {
    Node* m = menu();
    if (!m || !m->activeSelf()) return;
    if (Node* cam = engine().camera()) {
        const Vec3 at = cam->position();
        m->setPosition({at.x, at.y, 0});
    }
    setText(m, "music/value", std::to_string(PlayerSettings::music()) + "%");
    setText(m, "effects/value", std::to_string(PlayerSettings::effects()) + "%");
    // Two buttons share one test, so any language other than "Chinese" lights the English one.
    const bool chinese = engine().localization().language() == "Chinese";
    mark(m->find("language/china"), chinese);
    mark(m->find("language/english"), !chinese);
}

}  // namespace tv
