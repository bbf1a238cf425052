/*
 * Opens the chapter list and the continue dialog, and hides the dialog again. Each is one node
 * that is reused, so a tap listener is added only when its button is first shown. The list is
 * brought up to date from the stored progress on every opening.
 */
#include <string>

#include "controls/input_manager.h"
#include "frame/death_catalogue.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"

namespace tv {

void Gui::showChapter() {
    // A reused list already carries its tap listeners.
    const bool fresh = Tool::getCavTr("chapter") == nullptr;
    Node* chapter = Tool::loadTr("chapter", 'c', false);
    if (!chapter) return;
    chapter->setActive(true);
    Tool::toCam(chapter);
    if (Node* exit = chapter->findChild("exit_chap")) {
        if (fresh) Tool::addBt_act(exit);
        Tool::setX(exit, InputManager::lBound + 0.5f);
    }
    hideStart(0);
    const int n = Tool::getRecord("levelNo", -1);
    const int g = Tool::hasRecord("gameOver") ? 1 : 0;
    logger().log("show chapter levelNob=" + std::to_string(n));
    Node* content = chapter->find("sv/view/Content");
    if (!content) {
        logger().error("err:no chapter entries");
        return;
    }
    // Child i stands for level i - 1, the first entry being level -1. A stored level 2 shows
    // children 0 to 2; with "gameOver" recorded, child 3 (level 2 itself) joins them. With neither
    // record the bound is -1 and no entry is shown.
    for (int i = 0; i <= n + g && i < static_cast<int>(content->childCount()); ++i) {
        logger().log("i=" + std::to_string(i - 1));
        Node* entry = content->child(i);
        // An entry first shown now (progress made since the list was loaded) is
        // wired now; one already shown carries its listener.
        const bool shownBefore = !fresh && entry->activeSelf();
        entry->setActive(true);
        if (!shownBefore) Tool::addBt_act(entry);
        if (Node* found = entry->findChild("found"))
            if (auto* t = found->get<Text>()) t->text = foundDeathsText(i - 1);
    }
    if (n + g >= 0) Tool::toFocus(content->child(0));
}

void Gui::showContinus() {
    const bool fresh = Tool::getCavTr("contin") == nullptr;
    Node* contin = Tool::loadTr("contin", 'c', false);
    if (!contin) return;
    Tool::toCam(contin);
    contin->setActive(true);
    if (fresh) Tool::addBt_act(contin->findChild("contin"));
    Tool::showBc_line("+", 0);
    // Has to follow showBc_line: that backdrop comes to the front when shown and would cover the
    // dialog.
    contin->setAsLastSibling();
}

void Gui::hideContinus() {
    if (Node* contin = Tool::getCavTr("contin")) {
        contin->setActive(false);
        Tool::hideBc_line(0);
    }
    logger().log("hide contin ");
}

}  // namespace tv
