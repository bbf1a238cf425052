/*
 * Builds and opens the game's outside links, and holds two small interface helpers: the sliding
 * first help and the pressed look of a button.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "platform/system/url_opener.h"
#include "screens/gui.h"

namespace tv {

namespace {

constexpr float kHelpSlideTime = 2;
constexpr float kPressedScale = 0.8f;

void open(const std::string& address) { openUrl(address, engine().headless()); }

}  // namespace

std::string Gui::getAppUrl_str() const { return appUrl_prefix + std::to_string(app_no) + appUrl_suffix; }

void Gui::toGamePage(int type) {
    // Valid types run from 0 to gamePages.size() - 1, so an empty list turns every type away with
    // a logged error.
    if (type < 0 || static_cast<std::size_t>(type) >= gamePages.size()) {
        logger().error("err:no game page " + std::to_string(type));
        return;
    }
    open(gamePages[static_cast<std::size_t>(type)]);
}

void Gui::toReview() {
    logger().log("toReview");
    open(Game::isPc ? review_pc : review_phone);
}

std::string Gui::getShare_text() const {
    if (Game::isChina()) return "#Tumbleverse#，无厘头搞笑，穿越你的脑洞！";
    return "Help!The game is hang Dad,Who can help me:" + getAppUrl_str();
}

void Gui::showHelp1() {
    // A missing record reads as 0 and shows the help. The record is only read here, not set.
    if (Tool::getRecord("help1", 0) == 1) return;
    Node* help = getUiComponent("help");
    Node* info1 = help ? help->findChild("info1") : nullptr;
    if (!info1) {
        logger().error("err:no help/info1");
        return;
    }
    info1->setActive(true);
    engine().tweens().localMoveX(info1, 0, kHelpSlideTime)->setEase(Ease::OutBack);
}

void Gui::buttonDown(Node* button) {
    if (!button) return;
    // Scales from the present size: 1 becomes 0.8, and a second call without a reset makes it
    // 0.64.
    button->localScale.x *= kPressedScale;
    button->localScale.y *= kPressedScale;
}

}  // namespace tv
