/*
 * Judges the number typed into the puzzle. After a wrong answer bin_input empties the field and
 * leaves it open for another try. The right one hides the field, reaches the puzzle through the
 * field's parent and starts two sequences side by side: flashCode's blinking and switchOff's exit.
 * switchOff ends by destroying the puzzle and starting the manCall routine.
 */
#include <string>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "screens/dialog_common.h"

namespace tv {

namespace {

// What the coded message's lamps spell.
constexpr std::string_view kAnswer = "40358";

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kTurnRed = 0.5f;
constexpr float kBlinkAlpha = 0.4f;
constexpr float kBlinkLeg = 0.5f;
// Turning red takes 0.5 s and 9 legs of 0.5 s take 4.5 s, together the 5 s of kScreenOffAfter, so
// the blinking ends as the picture switches off. The odd count leaves the code at kBlinkAlpha.
constexpr int kBlinkLegs = 9;
constexpr float kScreenOffAfter = 5;
constexpr float kScreenOff = 0.3f;
constexpr float kScreenLineY = 0.02f;
constexpr float kScreenAwayX = 1000;  // design px: 10 units right of the puzzle, off the screen

void emptyField(Node* tr) {
    if (auto* field = tr->get<InputField>()) field->text.clear();
    if (Node* shown = tr->findChild("text"))
        if (auto* label = shown->get<Text>()) label->text.clear();
}

// The code lights up red and blinks.
void flashCode(Node* binary) {
    if (!binary) return;
    if (auto* ani = binary->get<Animator>()) ani->enabled = false;
    TweenEngine& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq->append(tweens.color(binary, kRed, kTurnRed));
    seq->append(tweens.fade(binary, kBlinkAlpha, kBlinkLeg)->setLoops(kBlinkLegs, LoopType::Yoyo));
}

// The picture switches off like an old screen and slides away; the closing text
// follows, then the hidden ending.
void switchOff(Node* an) {
    Node* img = an->findChild("img");
    Node* bc1 = an->findChild("bc1");
    if (!img) {
        logger().error("err:bin_an has no img");
        return;
    }
    TweenEngine& tweens = engine().tweens();
    const NodeRef anRef(an), bc1Ref(bc1);
    auto seq = tweens.sequence();
    seq->setTarget(an);
    seq->appendInterval(kScreenOffAfter);
    seq->append(tweens.color(img, kWhite, kScreenOff));
    seq->join(tweens.scaleY(img, kScreenLineY, kScreenOff));
    seq->appendCallback([] { playClip("bin_ok1", 1); });
    seq->append(tweens.localMoveX(img, kScreenAwayX, kScreenOff));
    seq->appendCallback([anRef, bc1Ref] {
        // Without bc1 or its first child the wait is 0, and the hidden ending still follows.
        Node* text = bc1Ref ? bc1Ref->child(0) : nullptr;
        if (bc1Ref) bc1Ref->setActive(true);
        Game::delay_do(
            [anRef] {
                // The routine runs on the manager's node, so destroying the puzzle first does not
                // take it along.
                engine().scene().destroy(anRef.get());
                if (InputManager::instance)
                    engine().routines().start(InputManager::instance->node(), "manCall", InputManager::manCall());
            },
            text ? Game::getText_time(text) : 0);
    });
}

}  // namespace

void InputManager::bin_input(Node* tr, const std::string& str) {
    if (!tr) return;
    if (str != kAnswer) {
        emptyField(tr);
        playClip("err");
        logger().log("input fail");
        return;
    }
    tr->setActive(false);
    Node* an = tr->parent();
    if (!an) return;
    flashCode(an->findChild("binary"));
    playClip("bin_ok");
    logger().log("input ok");
    switchOff(an);
}

}  // namespace tv
