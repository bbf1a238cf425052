/*
 * Moves a keyboard focus among sibling buttons and presses the focused one. focus() finds or adds
 * the component on the group's parent and stores the button; onUpdate() reads the keys, and move()
 * lists the group's buttons anew, stores the neighbour and has showFocus() redraw the marks.
 */
#include "screens/button_focus.h"

#include <array>
#include <vector>

#include "controls/buttons.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr std::array<std::string_view, 2> kBack{"up", "left"};
constexpr std::array<std::string_view, 2> kOn{"down", "right"};
constexpr std::array<std::string_view, 2> kPress{"return", "space"};

std::vector<Node*> buttonsOf(Node* group) {
    std::vector<Node*> out;
    if (!group) return out;
    for (const auto& c : group->children())
        if (c->activeSelf() && c->get<Button>()) out.push_back(c.get());
    return out;
}

}  // namespace

void ButtonFocus::focus(Node* button) {
    Node* group = button ? button->parent() : nullptr;
    Node* holder = group ? group->parent() : nullptr;
    if (!holder) return;
    ButtonFocus* f = holder->get<ButtonFocus>();
    if (!f) f = holder->add<ButtonFocus>();
    f->focused = NodeRef(button);
    f->showFocus();
}

void ButtonFocus::onUpdate(float) {
    Node* bt = focused.get();
    if (!Game::isPc || !bt || !bt->activeInHierarchy()) return;
    // At most one action per frame: a move returns before the press is looked at.
    if (anyKey(kBack, &Input::keyPressed)) return move(-1);
    if (anyKey(kOn, &Input::keyPressed)) return move(1);
    if (anyKey(kPress, &Input::keyPressed))
        if (auto* b = bt->get<Button>(); b && b->interactable) b->onClick();
}

void ButtonFocus::move(int by) {
    Node* bt = focused.get();
    const std::vector<Node*> bts = buttonsOf(bt ? bt->parent() : nullptr);
    if (bts.empty()) return;
    std::size_t at = 0;
    while (at < bts.size() && bts[at] != bt) ++at;
    const auto n = static_cast<int>(bts.size());
    // Wraps at both ends: with 3 buttons, going back from 0 gives (-1 % 3 + 3) % 3 = 2. A focused
    // node that is not in the list leads to the first button.
    const int next = at == bts.size() ? 0 : ((static_cast<int>(at) + by) % n + n) % n;
    focused = NodeRef(bts[static_cast<std::size_t>(next)]);
    showFocus();
}

// Only the desktop window has a keyboard focus to show.
void ButtonFocus::showFocus() const {
    Node* bt = focused.get();
    if (!bt || !bt->parent()) return;
    // Walks all the children, not just active buttons, so a mark left on a hidden one is cleared
    // too.
    for (const auto& c : bt->parent()->children())
        if (Node* mark = c->findChild("focus")) mark->setActive(Game::isPc && c.get() == bt);
}

}  // namespace tv
