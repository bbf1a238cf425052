/*
 * Handlers for the prologue's buttons, paired with their names in one constant table that
 * prologueClicks() hands out. Two pass the tap straight to InputManager. The other two remove the
 * scene Tool::getFlash_tr() returns and go on through Gui, esc once a line is spoken and reFight
 * after a short delay.
 */
#include "controls/click_table.h"
#include "controls/input_manager.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "screens/gui.h"

namespace tv {

namespace {

constexpr float kEscapeSpeech = 3.2f;
constexpr float kReFightDelay = 0.2f;

void fight(Node&) { InputManager::fight(); }

void def(Node&) { InputManager::def(); }

// The way out of the third scene: the man runs, and the prologue is over for good.
void esc(Node&) {
    Node* flash = Tool::getFlash_tr();
    if (!flash) {
        logger().error("err:esc without a prologue scene");
        return;
    }
    if (Node* bts = flash->findChild("bts")) bts->setActive(false);
    // The removal waits in the callback because the speaker, lau3_02, belongs to the scene being
    // removed.
    Tool::said_do(
        flash->findChild("lau3_02"),
        [scene = NodeRef(flash)] {
            Tool::reName_removed(scene.get(), true);
            Tool::record("start_type", 1);
            Tool::recordWithLevel("flash0", 1, -2);
            if (Gui::own) Gui::own->showStart();
        },
        kEscapeSpeech);
}

void reFight(Node&) {
    logger().log("press refight");
    Tool::hideBc_line(0);
    Node* flash = Tool::getFlash_tr();
    if (!flash) return;
    // Read before the scene is removed; the delayed call then carries a plain bool and needs no
    // node.
    const bool second = flash->name() == "flash1_1";
    Tool::reName_removed(flash, true);
    Game::delay_do(
        [second] {
            if (!Gui::own) return;
            if (second)
                Gui::own->showFlash1_1();
            else
                Gui::own->showFlash1_2();
        },
        kReFightDelay);
}

constexpr ClickEntry kPrologueClicks[]{
    {"fight", fight},
    {"def", def},
    {"esc", esc},
    {"reFight", reFight},
};

}  // namespace

std::span<const ClickEntry> prologueClicks() { return kPrologueClicks; }

}  // namespace tv
