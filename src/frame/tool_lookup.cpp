/*
 * Finds nodes by name or path below the level, the canvas or the scene's top nodes. A running Game
 * supplies the level and canvas roots; otherwise the scene and engine do. Callers must expect
 * null, which the functions return when a root or node is missing.
 */
#include <deque>
#include <string_view>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"

namespace tv {

Tool* Tool::instance = nullptr;

namespace {

// Breadth first, so a direct child wins over a deeper namesake; inactive nodes count.
Node* findDescendant(const Node& root, std::string_view name) {
    std::deque<const Node*> open{&root};
    while (!open.empty()) {
        const Node* n = open.front();
        open.pop_front();
        // Names are compared for children alone, so the root itself is never a match.
        for (const auto& c : n->children()) {
            if (c->name() == name) return c.get();
            open.push_back(c.get());
        }
    }
    return nullptr;
}

}  // namespace

Node* Tool::levelRoot() {
    // While a Game exists its level object is the answer even when null; canvasRoot, in contrast,
    // falls back to the engine's canvas.
    if (Game::game) return Game::game->level_obj.get();
    return engine().scene().findActive("level");
}

Node* Tool::canvasRoot() {
    if (Game::game)
        if (Node* cav = Game::game->cav.get()) return cav;
    return engine().canvas();
}

Node* Tool::getLevel_tr(const std::string& name, bool only) {
    Node* level = levelRoot();
    if (!level) return nullptr;
    if (Node* n = level->find(name)) return n;
    // Also finds a spent node: asked for "gun", it returns "gun_" when no "gun" is left, unless
    // only is set.
    return only ? nullptr : level->find(name + "_");
}

Node* Tool::getCavTr(const std::string& name) {
    Node* cav = canvasRoot();
    return cav ? cav->find(name) : nullptr;
}

Node* Tool::getFalseTr(const std::string& path) {
    const std::size_t slash = path.find('/');
    Node* top = engine().scene().findActive(std::string_view(path).substr(0, slash));
    if (!top || slash == std::string::npos) return top;
    std::string_view rest = std::string_view(path).substr(slash + 1);
    // The second name is searched at any depth and later parts are ignored: "a/b/c" gives the
    // nearest "b" somewhere below "a".
    return findDescendant(*top, rest.substr(0, rest.find('/')));
}

Node* Tool::underParObj(Node* tr, const std::string& name) {
    if (!tr || !tr->parent()) return nullptr;
    return tr->parent()->find(name);
}

Node* Tool::getFlash_tr() {
    for (const char* name : {"flash1", "flash1_1", "flash1_2"})
        if (Node* n = getCavTr(name)) return n;
    return nullptr;
}

}  // namespace tv
