#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/game.h"
#include "frame/tool.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kContinueTime = 3.0f;
constexpr float kWarnTime = 3.5f;
// Warnings in a row since "play" last led on; from this one on the gear shows the way.
constexpr char kWarnTimes[] = "warn_times";
constexpr int kHintFromWarning = 3;

struct Answer {
    std::vector<std::string> accepted;
    std::string checkpoint;
};

// The typed answer by "start_type": the words it takes and the checkpoint it gives.
const std::map<int, Answer>& answers() {
    static const std::map<int, Answer> table{
        {2, {{"青鸟", "青鳥", "bluefeather"}, "flower"}},
        {3, {{"白鹤", "plover"}, "ship"}},
    };
    return table;
}

// The field and the label that shows it.
void emptyField(Node* input) {
    if (!input) return;
    if (auto* field = input->get<InputField>()) field->text.clear();
    if (Node* shown = input->findChild("text"))
        if (auto* label = shown->get<Text>()) label->text.clear();
}

void checkAnswer(const std::string& text) {
    auto it = answers().find(Tool::getRecord("start_type", 0));
    if (it == answers().end()) return;
    const Answer& a = it->second;
    if (std::find(a.accepted.begin(), a.accepted.end(), text) == a.accepted.end()) {
        emptyField(Tool::getCavTr("warn2/input"));
        Sound::play("err");
        return;
    }
    Tool::recordWithLevel(a.checkpoint, 1, -2);
    Tool::reName_removed(Tool::getCavTr("warn2"), false);
    Tool::record("start_type", 4);
    Gui::own->hideStart(1);
    Sound::play("dengdong");
}

}  // namespace

void Gui::playByStartType() {
    static const std::map<int, std::function<void(Gui&, int)>> byStartType{
        {0, [](Gui& g, int) { g.hideStart(1); }},
        {4, [](Gui& g, int) { g.hideStart(1); }},
        {2, [](Gui& g, int) { g.askAnswer(); }},
        {3, [](Gui& g, int) { g.askAnswer(); }},
        {8, [](Gui& g, int) { g.continueThenStart(); }},
        {1, [](Gui& g, int t) { g.showWarn(t); }},
        {5, [](Gui& g, int t) { g.showWarn(t); }},
        {6, [](Gui& g, int t) { g.showWarn(t); }},
        {7, [](Gui& g, int t) { g.showWarn(t); }},
    };
    static const std::set<int> warnings{1, 5, 6, 7};
    const int type = Tool::getRecord("start_type", 0);
    if (!warnings.count(type)) Tool::removedRecord(kWarnTimes);
    auto it = byStartType.find(type);
    if (it != byStartType.end()) it->second(*this, type);
}

void Gui::askAnswer() {
    hideStart(0);
    Node* warn = Tool::getCavTr("warn2");
    if (!warn) {
        warn = Tool::loadTr("warn2", 'c', true);
        if (!warn) return;
        Tool::toCam(warn);
        if (Node* input = warn->findChild("input")) {
            Tool::toFocus(input);
            if (auto* field = input->get<InputField>()) field->onEndEdit.add(checkAnswer);
        }
        Tool::addBt_act(warn->child(2));
    }
    warn->setActive(true);
}

void Gui::showWarn(int no) {
    hideStart(0);
    const std::string name = "warn" + std::to_string(no);
    Node* warn = Tool::loadTr(name, 'c', false);
    if (!warn) return;
    Tool::showBc_line("=", 0);
    // The backdrop comes to the front when shown; the warning stays above it.
    warn->setAsLastSibling();
    Tool::toCam(warn);
    warn->setActive(true);
    // Enter closes it at once, as a tap on its back button does.
    Tool::toFocus(warn->findChild("warn_exit"));
    Sound::play("err");
    Tool::record(kWarnTimes, Tool::getRecord(kWarnTimes, 0) + 1);
    // The timer closes this showing only: not one closed early, nor the same
    // warning shown again after it.
    const int shown = ++warnShown_;
    Game::delay_do(
        [ref = NodeRef(warn), shown] {
            Node* w = ref.get();
            if (!w || !w->activeSelf() || !Gui::own || Gui::own->warnShown_ != shown) return;
            Gui::own->closeWarn(*w);
        },
        kWarnTime);
}

void Gui::closeWarn(Node& warn) {
    warn.setActive(false);
    showStart();
    if (Tool::getRecord(kWarnTimes, 0) >= kHintFromWarning) showSetHint();
}

void Gui::continueThenStart() {
    hideStart(0);
    showContinus();
    Game::delay_do(
        [] {
            if (Tool::getCavTr("contin_dialog") || !Gui::own) return;
            Gui::own->hideContinus();
            Gui::own->showStart();
        },
        kContinueTime);
}

}  // namespace tv
