#include <map>
#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "screens/dialog_common.h"
#include "screens/gui.h"

namespace tv {

namespace {

// The coded message: six words two seconds apart, then the verdict.
constexpr int kCodedWords = 6;
constexpr float kWordEvery = 2;
constexpr float kVerdictAt = 14;
constexpr std::size_t kPuzzleFollows = 6;
constexpr std::size_t kNoPuzzle = 7;
constexpr float kNoPuzzleStays = 3;
constexpr float kPuzzleAfter = 2;
constexpr float kAskAgainAfter = 1;

void showChild(Node* par, std::size_t index) {
    if (Node* c = par ? par->child(index) : nullptr) c->setActive(true);
}

// The typed-number field of a fresh puzzle: its end of edit is the answer.
void openPuzzle() {
    Node* an = Tool::loadTr("bin_an", 'c', true);
    if (!an) return;
    Tool::toCam(an);
    Node* input = an->findChild("InputField");
    InputField* field = input ? input->get<InputField>() : nullptr;
    if (!field) {
        logger().error("err:bin_an has no InputField");
        return;
    }
    Tool::toFocus(input);
    field->onEndEdit.add([ref = NodeRef(input)](const std::string& text) {
        if (Node* n = ref.get()) InputManager::bin_input(n, text);
    });
}

// Half the time the message just breaks off; the other half it leads into the puzzle.
void verdict(NodeRef info, bool ok) {
    Node* n = info.get();
    if (!n) return;
    if (ok) {
        showChild(n, kNoPuzzle);
        playClip("warn1");
        Game::delay_do([info] { engine().scene().destroy(info.get()); }, kNoPuzzleStays);
        return;
    }
    showChild(n, kPuzzleFollows);
    playClip("do");
    Game::delay_do(
        [info] {
            if (Gui::own) Gui::own->hideSet();
            openPuzzle();
            engine().scene().destroy(info.get());
        },
        kPuzzleAfter);
}

// "Clear the records?" answered yes: nothing is erased; a coded message plays instead.
void codedMessage() {
    Node* info = Tool::loadTr("bin_info", 'c', true);
    if (!info) return;
    Tool::toCam(info);
    const bool ok = engine().random().range(0, 2) == 1;
    const NodeRef ref(info);
    auto seq = engine().tweens().sequence();
    seq->setTarget(info);
    for (int i = 0; i < kCodedWords; ++i)
        seq->insertCallback(static_cast<float>(i) * kWordEvery,
                            [ref, i] { showChild(ref.get(), static_cast<std::size_t>(i)); });
    seq->insertCallback(kVerdictAt, [ref, ok] { verdict(ref, ok); });
}

// The first continue confirmation asks once more.
void askAgain() {
    Game::delay_do(
        [] {
            if (Game::game) Game::game->showDialog("dialog0", 2, 1, true);
        },
        kAskAgainAfter);
    InputManager::lockScreen(kAskAgainAfter, true);
}

// The second continue confirmation: the kind of the continue button decides.
void continueChosen() {
    static const std::map<int, void (GameEvent::*)()> byKind{
        {1, &GameEvent::continOk_0},
        {0, &GameEvent::water_0},
    };
    if (!InputManager::instance || !GameEvent::instance) return;
    auto it = byKind.find(InputManager::instance->contin1_type);
    if (it != byKind.end()) (GameEvent::instance->*(it->second))();
}

}  // namespace

void InputManager::tapDialog(Node* bt) {
    if (!bt) return;
    static const std::map<int, void (*)()> byType{
        {0, codedMessage},
        {1, askAgain},
        {2, continueChosen},
    };
    const auto answer = nameNumber(bt->child(0));
    if (!answer) logger().error("err:dialog button without an answer: " + bt->path());
    Node* dialog = bt->parent();
    const auto type = dialog ? nameNumber(dialog->child(0)) : std::nullopt;
    if (dialog) dialog->setActive(false);
    if (answer.value_or(0) == 0) {
        Tool::enableObj("dialog", false);
        return;
    }
    if (!type) return;
    auto it = byType.find(*type);
    if (it != byType.end()) it->second();
}

}  // namespace tv
