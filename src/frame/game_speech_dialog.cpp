/*
 * Fills and colours the shared two-button dialog, and drops in the tip card of the present
 * chapter. The dialog is a standing node whose parts are reached mostly by child index, while a
 * card is instantiated anew for each call. Both end by steering input: the dialog takes the focus,
 * the card lengthens the lock.
 */
#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_speech_lock.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

// Positions among the dialog's children; reordering them in the scene breaks showDialog.
constexpr std::size_t kPanel = 0;
constexpr std::size_t kFirstButton = 3;
constexpr std::size_t kSecondButton = 4;
constexpr Color kGreen{0, 0.8f, 0, 1};
constexpr Color kRed{0.8f, 0, 0, 1};
constexpr float kTipsStartY = 1200;
constexpr float kTipsTime = 1;

Color grey(int k) {
    const float v = static_cast<float>(k);
    return {v, v, v, 1};
}

void paint(Node* node, Color c) {
    if (!node) return;
    if (auto* g = node->get<Graphic>()) g->color = c;
}

Node* buttonLabel(Node& dialog, std::size_t button) {
    Node* bt = dialog.child(button);
    return bt ? bt->child(0) : nullptr;
}

// The card's own button (or the card itself) reports the card, which the click
// dispatch knows by its name.
void wireCard(Node& card) {
    Button* bt = nullptr;
    card.visit([&bt](Node& n) {
        if (!bt) bt = n.get<Button>();
    });
    // The first button met in the card's tree wins; a card without any becomes a button itself.
    if (!bt) bt = card.add<Button>();
    bt->onClick.add([ref = NodeRef(&card)] {
        if (Node* n = ref.get()) InputManager::onClick(n);
    });
}

}  // namespace

void Game::showDialog(const std::string& str, int type, int col, bool b) {
    Node* dialog = Tool::getCavTr("dialog");
    if (!dialog) {
        logger().error("err:no dialog");
        return;
    }
    dialog->setAsLastSibling();
    dialog->setActive(true);
    // The panel's name carries the dialog's type, so code here must reach it by index, not by
    // name.
    if (Node* panel = dialog->child(kPanel)) panel->setName(std::to_string(type));
    if (Node* text = dialog->findChild("text"))
        if (auto* t = text->get<Text>()) engine().localization().bind(*t, str);
    // The panel is the inverse of everything on it.
    paint(dialog->child(kPanel), grey(col == 1 ? 0 : 1));
    // Paints the buttons themselves but not the labels inside them, which get their colours below.
    for (std::size_t i = kPanel + 1; i < dialog->childCount(); ++i) paint(dialog->child(i), grey(col));
    Color first = grey(col), second = grey(col);
    // One label turns green and the other red, with the side drawn at random, so the colour gives
    // no hint of which button is which.
    if (b) {
        const bool greenFirst = engine().random().range(0, 2) == 1;
        first = greenFirst ? kGreen : kRed;
        second = greenFirst ? kRed : kGreen;
    }
    paint(buttonLabel(*dialog, kFirstButton), first);
    paint(buttonLabel(*dialog, kSecondButton), second);
    // Keys answer the dialog, not the screen below it.
    Tool::toFocus(dialog->child(kFirstButton));
}

void Game::showTips() {
    // Chapter 3 takes its card from "tips/3_0".
    const std::string name = "tips/" + std::to_string(levelNo) + "_0";
    auto card = engine().scene().instantiate(name);
    Node* root = engine().canvas();
    if (!card || !root) {
        logger().error("err:no tips " + name);
        return;
    }
    // Set before wireCard, because a click is dispatched by the card's name.
    card->setName("tipBc");
    Node* tip = root->addChild(card);
    tip->localPosition = {0, kTipsStartY, -1};
    tip->localScale = {1, 1, 1};
    wireCard(*tip);
    // Slides from 1200 to 0, going slightly past the end and back; the lock below lasts as long as
    // the slide.
    engine().tweens().localMoveY(tip, 0, kTipsTime)->setEase(Ease::OutBack);
    lengthenLock(kTipsTime);
}

}  // namespace tv
