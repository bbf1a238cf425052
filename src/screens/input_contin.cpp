#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr float kLineEvery = 2;

void show(const NodeRef& n, bool b) {
    if (Node* p = n.get()) p->setActive(b);
}

}  // namespace

// The continue dialog talks for a few seconds before it offers its two buttons.
void InputManager::contin() {
    Node* dialog = Tool::loadTr("contin_dialog", 'c', true);
    if (!dialog) return;
    Tool::toCam(dialog);
    Node* bc2 = dialog->findChild("bc2");
    if (!bc2) return;
    bc2->setActive(true);
    Tool::showBc_line("o", 0);
    // The dialog stays above the backdrop that has just come to the front.
    dialog->setAsLastSibling();
    Node* bts = bc2->findChild("bts");
    if (bts)
        for (const auto& bt : bts->children()) Tool::addBt_act(bt.get());
    const NodeRef text0(bc2->findChild("text0")), text1(bc2->findChild("text1")), text2(bc2->findChild("text2")),
        buttons(bts);
    auto seq = engine().tweens().sequence();
    seq->setTarget(dialog);
    seq->appendInterval(kLineEvery);
    seq->appendCallback([text0, text1] {
        show(text1, true);
        show(text0, false);
    });
    seq->appendInterval(kLineEvery);
    seq->appendCallback([text1, text2] {
        show(text2, true);
        show(text1, false);
    });
    seq->appendInterval(kLineEvery);
    seq->appendCallback([text2, buttons] {
        show(text2, false);
        show(buttons, true);
        // Keys choose too: the first of the two starts with the focus.
        if (Node* b = buttons.get(); b && b->childCount() > 0) Tool::toFocus(b->child(0));
    });
}

}  // namespace tv
