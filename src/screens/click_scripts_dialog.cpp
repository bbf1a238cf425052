/*
 * Click scripts for dialogs and for the ending's chain of questions. One button serves the whole
 * chain: each step renames it, and since clicks are looked up by node name, the next click runs
 * the next step. ask0 and ask1 share nextQuestion(), while ask2 closes the chain and brings up the
 * continue screen.
 */
#include <string>

#include "controls/click_table.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "screens/dialog_common.h"
#include "screens/gui.h"

namespace tv {

namespace {

constexpr float kPanelAway = 0.3f;
constexpr float kPanelBack = 1;
constexpr float kContinueAfter = 4;

void dialogBt(Node& bt) { InputManager::tapDialog(&bt); }

void contin(Node& bt) {
    InputManager::contin();
    Tool::spend(&bt);
    // The button is a child of this screen and goes with it.
    if (Node* screen = bt.parent()) engine().scene().destroy(screen);
    logger().log("contin");
}

void contin1(Node& bt) {
    // The number in the name of the button's child 0 becomes contin1_type; without one, no dialog
    // opens.
    const auto kind = nameNumber(bt.child(0));
    if (!kind) {
        logger().error("err:contin1 child 0 is not a number: " + bt.path());
        return;
    }
    if (InputManager::instance) InputManager::instance->contin1_type = *kind;
    if (Game::game) Game::game->showDialog("dialog1", 1, 1, true);
}

void setKey(Node* n, const std::string& key) {
    if (auto* t = n ? n->get<Text>() : nullptr) engine().localization().bind(*t, key);
}

// One question of the ending's panel: the panel steps away, comes back with the
// next question (a phrase, so it follows the language), and the button takes the
// name of the next step.
void nextQuestion(Node& bt, const char* next, const char* question, const char* label) {
    Node* panel = bt.parent();
    if (!panel) return;
    auto seq = engine().tweens().sequence();
    // Ties the sequence to the panel, so the remaining steps are dropped if the panel is
    // destroyed.
    seq->setTarget(panel);
    seq->appendInterval(kPanelAway);
    // The nodes are held as references and checked again, as they may be gone by then. The three
    // strings are kept as bare pointers, so callers must pass literals or others that outlive the
    // sequence.
    seq->appendCallback([p = NodeRef(panel), b = NodeRef(&bt), next, question, label] {
        if (Node* pn = p.get()) {
            pn->setActive(false);
            setKey(pn->findChild("text"), question);
        }
        if (Node* bn = b.get()) {
            bn->setName(next);
            setKey(bn->child(0), label);
        }
    });
    seq->appendInterval(kPanelBack);
    // The panel is hidden from 0.3 s to 1.3 s after the click, so the text changes out of sight.
    seq->appendCallback([p = NodeRef(panel)] {
        if (Node* pn = p.get()) pn->setActive(true);
    });
}

void ask0(Node& bt) { nextQuestion(bt, "ask1", "ask_q1", "ask_a1"); }

void ask1(Node& bt) { nextQuestion(bt, "ask2", "ask_q2", "ask_a2"); }

void ask2(Node& bt) {
    Node* panel = bt.parent();
    if (!panel) return;
    const NodeRef p(panel), b(&bt);
    auto seq = engine().tweens().sequence();
    seq->setTarget(panel);
    seq->appendInterval(kPanelAway);
    seq->appendCallback([p, b] {
        if (Node* pn = p.get()) {
            pn->setActive(false);
            setKey(pn->findChild("text"), "ask_end");
        }
        // No question follows, so the button is hidden instead of renamed.
        if (Node* bn = b.get()) bn->setActive(false);
    });
    seq->appendInterval(kPanelBack);
    seq->appendCallback([p] {
        if (Node* pn = p.get()) pn->setActive(true);
    });
    seq->appendInterval(kContinueAfter);
    // Runs 0.3 + 1 + 4 = 5.3 s after the click, provided the panel still exists.
    seq->appendCallback([] {
        if (Gui::own) Gui::own->showContinus();
        Tool::recordWithLevel("contin", 1, -2);
    });
}

constexpr ClickEntry kDialogClicks[]{
    {"dialog_bt", dialogBt},
    {"contin", contin},
    {"contin1", contin1},
    {"ask0", ask0},
    {"ask1", ask1},
    {"ask2", ask2},
};

}  // namespace

std::span<const ClickEntry> dialogClicks() { return kDialogClicks; }

}  // namespace tv
