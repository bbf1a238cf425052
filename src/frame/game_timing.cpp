#include "avatars/player.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/level_scope.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "screens/gui.h"

namespace tv {

// Asked while a level is up, a call belongs to the level and dies with it; the
// start screen's go on.
void Game::delay_do(std::function<void()> func, float de_time) {
    Node* delay = levelScope::node();
    if (!delay) delay = delay_obj.get();
    if (!delay) {
        // A script may ask before start-up has run; the object is made the same way.
        auto made = Node::create("delayDo_obj");
        delay_obj = NodeRef(made);
        delay = engine().scene().root().addChild(made);
    }
    engine().tweens().moveX(delay, 0, de_time)->setRelative().onComplete(std::move(func));
}

void Game::changeScreen(std::function<void()> func) {
    Node* screen = Tool::getCavTr("screen");
    if (!screen) {
        logger().error("err:no screen");
        return;
    }
    screen->setAsLastSibling();
    screen->setActive(true);
    NodeRef ref(screen);
    engine().tweens().fade(screen, 1, 1)->onComplete([ref, func = std::move(func)] {
        if (Node* s = ref.get())
            engine().tweens().fade(s, 0, 1)->onComplete([ref] {
                if (Node* s2 = ref.get()) s2->setActive(false);
            });
        delay_do(func, 0);
    });
}

void Game::showLevelName(bool b) { Tool::enableObj("level_str", b); }

void Game::targetHide(bool showStr) {
    if (Node* l = level_obj.get()) l->setActive(false);
    if (Node* p = player.get()) p->setActive(false);
    if (showStr) showLevelName(true);
}

void Game::targetShow() {
    if (Node* l = level_obj.get()) l->setActive(true);
    if (Node* p = player.get()) p->setActive(true);
    showLevelName(false);
    if (Tool::getRecord("help1", 0) == 0) {
        Tool::record("help1", 1);
        if (Gui::own)
            if (Node* info = Gui::own->getUiComponent("help/info1")) info->setActive(false);
    }
}

}  // namespace tv
