/*
 * Asks the riddle, judges the typed answer and plays the man's exit. answer_3 locks the screen,
 * shows the input field and adds a listener that hands the text to judge. There riddleKind_3 sorts
 * the answer: a refused one empties the field for another try, an accepted one removes the field,
 * records the success and starts manLeaves. The long lock from answer_3 is set to 0 only at the
 * end of manLeaves, so each path through it has to get there.
 */
#include <string>
#include <string_view>

#include "chapters/chapter3/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr std::size_t kAnswerLength = 5;
constexpr std::size_t kTailFrom = 2;  // characters 3 to 5
constexpr float kRiddleLock = 1000;
constexpr float kLaughAfter = 2;
constexpr float kSpeakAfter = 2;
constexpr float kManWaits = 2;
constexpr float kManWalk = 5;
constexpr float kManWalkTime = 1;

// The answer he asked for, in each setting; "yup" outside Chinese is read as "yup--".
constexpr std::u16string_view kAnswer = u"石桥月下灯";
constexpr std::u16string_view kYup = u"yup--";
constexpr std::string_view kShortYup = "yup";
// The cheeky answer: anything ending with "lights, lights on", simplified or traditional.
constexpr std::u16string_view kTails[]{u"开灯灯", u"開燈燈"};

// The text as 16-bit units, which is how its length is counted.
std::u16string utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow and which of its own bits belong to the
        // character. For E7 81 AF two bytes follow, and 7, 01 and 2F join to 0x706F, a single
        // unit.
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // A sequence cut off by the end of the text is built from the bytes there are; the step
        // below then passes the end and the loop stops.
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        if (cp > 0xFFFF) {
            // Characters above 0xFFFF become a surrogate pair and so count as two towards the
            // answer's length: 0x1F600 leaves 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf8(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Joins a surrogate pair again and skips its second half. A high half at the very end has
        // no partner and goes out in the three-byte form below.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size()) cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

void emptyField(Node& tr) {
    if (auto* field = tr.get<InputField>()) field->text.clear();
    if (Node* shown = tr.findChild("text"))
        if (auto* label = shown->get<Text>()) label->text.clear();
}

// He laughs, has his last word and walks off; then the way is open.
void manLeaves(int kind) {
    auto seq = engine().tweens().sequence();
    // Intervals add up: the laugh comes at 2 seconds and the words at 4, and the man sets off at 6
    // and is gone at 7.
    seq->appendInterval(kLaughAfter);
    seq->appendCallback([] { Sound::play("manLaught"); });
    seq->appendInterval(kSpeakAfter);
    seq->appendCallback([kind] {
        if (Node* lau = Tool::getLevel_tr(kind == 2 ? "level3_1/lau2" : "level3_1/lau7")) Game::game->showSaid(lau, true);
        Node* man = Tool::getLevel_tr("level3_1/man");
        // With no man there is no walk whose end could lift the lock, so it is lifted here.
        if (!man) {
            InputManager::lockScreen(0, true);
            return;
        }
        engine().tweens().moveX(man, kManWalk, kManWalkTime)->setRelative().setDelay(kManWaits).onComplete([ref = NodeRef(man)] {
            engine().scene().destroy(ref.get());
            InputManager::lockScreen(0, true);
            endTalk_3();
        });
    });
}

void judge(Node& field, const std::string& typed) {
    const int kind = riddleKind_3(typed, Game::isChina());
    // A wrong answer (0) and one of the wrong length (-1) are refused alike.
    if (kind <= 0) {
        Sound::play("no");
        emptyField(field);
        Tool::toFocus(&field);
        return;
    }
    Sound::play("ok");
    // The field must not be used after this; only the kind of answer is passed on.
    engine().scene().destroy(&field);
    // restoreMan looks for this record to tell an answered riddle from one still waiting.
    Tool::recordWithLevel("input_3", 1, -2);
    Game::game->sendBtsBack();
    manLeaves(kind);
}

}  // namespace

int riddleKind_3(std::string_view typed, bool chinese) {
    std::u16string s = utf16(typed);
    // Three characters would fail the length test, so the short form is padded before it. In the
    // Chinese setting "yup" gives -1, while "yup--" typed in full is accepted in either setting.
    if (!chinese && typed == kShortYup) s = kYup;
    if (s.size() != kAnswerLength) return -1;
    int kind = s == kAnswer || s == kYup ? 1 : 0;
    const std::u16string_view tail = std::u16string_view(s).substr(kTailFrom);
    logger().log("sub_str=" + utf8(tail) + ",len=" + std::to_string(s.size()));
    // The tail is compared last and overrides a 0: the first two characters may be anything as
    // long as the last three match. The asked-for answer has another tail and stays at 1.
    for (std::u16string_view t : kTails)
        if (tail == t) kind = 2;
    return kind;
}

void GameEvent::answer_3() {
    InputManager::lockScreen(kRiddleLock, false);
    Node* input = Tool::getLevel_tr("level3_1/input");
    InputField* field = input ? input->get<InputField>() : nullptr;
    if (!field) {
        logger().error("err:level3_1 has no input field");
        return;
    }
    // Asked again while the field is up: it only takes the focus back.
    const bool asking = input->activeSelf();
    input->setActive(true);
    Tool::toFocus(input);
    if (asking) return;
    field->onEndEdit.add([ref = NodeRef(input)](const std::string& text) {
        if (Node* n = ref.get()) judge(*n, text);
    });
}

}  // namespace tv
