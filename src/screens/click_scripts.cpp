#include <exception>
#include <map>
#include <string>

#include "controls/click_table.h"
#include "controls/input_manager.h"
#include "frame/chapters.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/scene_reset.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "screens/gui.h"

namespace tv {

namespace {

void play(Node&) { Gui::own->playByStartType(); }

void chapter(Node&) { Gui::own->showChapter(); }

// An entry of the chapter list: its child 0 is named by the chapter it plays.
void toLevel(Node& obj) {
    Tool::enableObj("chapter", false);
    Node* numbered = obj.child(0);
    int n = 0;
    try {
        n = numbered ? std::stoi(numbered->name()) : 0;
    } catch (const std::exception&) {
        logger().error("err:toLevel child 0 is not a number: " + obj.path());
        return;
    }
    Tool::clearLevelRms(n);
    Tool::enableObj("start", false);
    if (n == -1) {
        if (Node* set = Tool::getCavTr("set")) Tool::reName_removed(set, false);
        Tool::enableObj("start/chapter", false);
        Gui::own->showFlash();
        return;
    }
    Game::levelNo = n;
    Tool::record("chooseNo", n);
    Tool::record("start_type", 0);
    Game::game->loadLevel(0);
}

void exitChap(Node&) {
    Tool::enableObj("chapter", false);
    Gui::own->showStart();
}

void exitGame(Node&) { engine().requestQuit(); }

void warnExit(Node& obj) {
    if (Node* par = obj.parent())
        Gui::own->closeWarn(*par);
    else
        Gui::own->showStart();
}

// A new game: the first scene loads anew as on a first launch, with the screen
// held across the change. The store is emptied once the old scene is gone, so
// nothing it still does this frame writes into the new game.
void start1(Node&) {
    engine().reloadScene([] {
        engine().store().eraseAll();
        resetSceneStatics();
    });
    InputManager::lockScreen(1, true);
}

void redo(Node&) { Gui::own->hideEndInfo(true); }

void back(Node&) {
    Game* g = Game::game;
    g->resetPlayer_sta();
    g->delectLevelObj();
    g->playerBtEnable(false, 2, true);
    Tool::enableObj("playing/up", false);
    Gui::own->showStart();
}

constexpr ClickEntry kScreenClicks[]{
    {"play", play},
    {"chapter", chapter},
    {"toLevel", toLevel},
    {"exit_chap", exitChap},
    {"exitGame", exitGame},
    {"warn_exit", warnExit},
    {"start1", start1},
    {"redo", redo},
    {"back", back},
};

using ClickMap = std::map<std::string_view, void (*)(Node&), std::less<>>;

ClickMap mergeClickTables() {
    ClickMap merged;
    for (auto area : {screenClicks(), prologueClicks(), settingsClicks(), dialogClicks(), endClicks()})
        for (const ClickEntry& entry : area)
            if (!merged.emplace(entry.name, entry.script).second)
                logger().error("err:click script \"" + std::string(entry.name) + "\" is defined twice");
    return merged;
}

}  // namespace

std::span<const ClickEntry> screenClicks() { return kScreenClicks; }

void runClickScript(Node& obj) {
    if (!Gui::own || !Game::game) return;
    // The chapter in play answers for its own objects first.
    if (const Chapter* chapter = chapterFor(Game::levelNo))
        for (const ClickEntry& entry : chapter->clicks)
            if (entry.name == obj.name()) return entry.script(obj);
    static const ClickMap scripts = mergeClickTables();
    auto it = scripts.find(obj.name());
    if (it != scripts.end()) it->second(obj);
}

}  // namespace tv
