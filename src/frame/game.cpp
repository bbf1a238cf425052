/*
 * Starts the game controller and runs its frame work. onStart publishes the instance, reads the
 * chosen chapter, creates the node for delayed calls and hands over to the Gui; onUpdate then
 * follows the camera and checks on saving. The static game pointer is null until onStart, so code
 * that may run earlier has to test it.
 */
#include "frame/game.h"
#include "frame/chapters.h"

#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "screens/desktop_keys.h"
#include "screens/gui.h"

namespace tv {

Game* Game::game = nullptr;
bool Game::isPc = true;
Game::States Game::state = Game::States::start;
int Game::levelNo = -1;
NodeRef Game::delay_obj;
float Game::gameInfo_time = 0;
bool Game::launchDesktop = true;

void Game::describe(FieldVisitor& v) {
    v.field("test", test);
    v.field("clearRms", clearRms);
    v.field("best", best);
    v.field("dialogShowTime", dialogShowTime);
    v.field("showText_time", showText_time);
    v.field("cam_inv", cam_inv);
    v.field("cap_width", cap_width);
    v.field("cap_height", cap_height);
    v.field("player", player);
    v.field("playerBts", playerBts);
    v.field("cav", cav);
    v.field("level_par", level_par);
    v.field("win_obj", win_obj);
    v.field("act_bt", act_bt);
    v.field("help_obj", help_obj);
    v.field("pic_url", pic_url);
    v.field("adGameId", adGameId);
    v.field("adFails", adFails);
    v.field("mailAddress", mailAddress);
    v.field("a_l5", a_l5);
    v.field("account_l6", account_l6);
}

void Game::onStart() {
    // Erasing comes first, so nothing below reads a record that is about to go.
    if (clearRms) engine().store().eraseAll();
    // Desktop launches keep their keys; phone launches get the phone behaviour.
    isPc = launchDesktop;
    logger().log(std::string("is pc=") + (isPc ? "true" : "false"));
    game = this;
    levelNo = Tool::getRecord("chooseNo", -1);
    auto delay = Node::create("delayDo_obj");
    delay_obj = NodeRef(delay);
    engine().scene().root().addChild(delay);
    passNo = best;
    cam_tar = player;
    initAd();
    DesktopKeys::attach();
    withCam_trs.push_back(playerBts);
    if (Node* c = cav.get()) withCam_trs.push_back(NodeRef(c->find("playing/up")));
    if (isPc)
        if (Node* mask = Tool::getCavTr("playing/bts/pc_mask")) mask->setActive(true);
    // The rest of the set-up is already done here; without a Gui the error is logged and no first
    // screen is asked for.
    if (!Gui::own) {
        logger().error("err:no Gui in the scene");
        return;
    }
    if (test)
        Gui::own->showStart();
    else
        Gui::own->showFlash();
}

void Game::onUpdate(float) {
    followCamera();
    tellWhenNotSaving();
}

// Only a chapter with a rule for it cares (chapter 4's kicker).
void Game::onFocusChanged(bool focused) {
    if (const Chapter* chapter = chapterFor(levelNo); chapter && chapter->appFocus) chapter->appFocus(focused);
}

bool Game::isChina() { return engine().localization().language() == "Chinese"; }

void Game::priErr(bool b, const std::string& str) {
    // Logs when the condition b is false, like an assertion that lets the game go on.
    if (!b) logger().error("err:" + str);
}

int Game::getSecond() {
    const LocalTime t = engine().wallClock().local();
    // Seconds since local midnight: 01:02:03 gives 3600 + 120 + 3 = 3723. The value drops back to
    // 0 at midnight, so a difference of two readings can be negative.
    return t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace tv
