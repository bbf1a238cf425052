#include <functional>
#include <map>
#include <string>

#include "frame/game.h"
#include "frame/tool.h"
#include "input/gui.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

// "play" by how the last run ended ("start_type"); the other kinds arrive with
// the screens that ask the typed answer, warn or offer to continue.
void play(Node&) {
    static const std::map<int, std::function<void()>> byStartType{
        {0, [] { Gui::own->hideStart(1); }},
        {4, [] { Gui::own->hideStart(1); }},
    };
    auto it = byStartType.find(Tool::getRecord("start_type", 0));
    if (it != byStartType.end()) it->second();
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

const std::map<std::string, void (*)(Node&), std::less<>> kClickScripts{
    {"play", play},
    {"redo", redo},
    {"back", back},
};

}  // namespace

void runClickScript(Node& obj) {
    if (!Gui::own || !Game::game) return;
    auto it = kClickScripts.find(obj.name());
    if (it != kClickScripts.end()) it->second(obj);
}

}  // namespace tv
