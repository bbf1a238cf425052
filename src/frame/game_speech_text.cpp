/*
 * Types a text out piece by piece. showText takes the full text from the node, publishes the
 * expected duration in showText_time and starts the typeOut routine, which writes ever longer
 * prefixes back into the same Text and calls func at the end. Lengths are counted in characters,
 * not bytes, so a prefix never cuts one in half.
 */
#include <functional>
#include <string>
#include <utility>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_speech_numbers.h"
#include "platform/engine/engine.h"
#include "platform/input/utf8.h"
#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/routine/routine.h"
#include "platform/scene/components.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kStepTime = 0.15f;
constexpr float kFuncDelay = 0.1f;

Routine typeOut(NodeRef tex_tr, std::string info, std::size_t strLen, std::size_t step, bool sound,
                std::function<void()> func) {
    std::size_t len = 0;
    const Localization& words = engine().localization();
    std::string language = words.language();
    while (Node* node = tex_tr.get()) {
        Text* tex = node->get<Text>();
        if (!tex) co_return;
        // The language changed mid-way (the pause menu): type on in the new one.
        if (words.language() != language && !tex->key.empty()) {
            language = words.language();
            // len is kept, so typing goes on from the same number of characters, now measured
            // against the new text's length.
            info = words.text(tex->key) + tex->after;
            strLen = utf8Length(info);
        }
        len += step;
        if (len >= strLen) {
            tex->text = info;
            // Goes through delay_do, so with a level up func is dropped if the level is left
            // within that delay.
            if (func) Game::delay_do(std::move(func), kFuncDelay);
            co_return;
        }
        tex->text = std::string(utf8Prefix(info, len));
        if (sound && Sound::own) Sound::own->soundAt("de", 0.5f, 0, true);
        co_await wait(kStepTime);
    }
}

}  // namespace

void Game::showText(Node* tex_tr, bool sound, std::function<void()> func) {
    Text* tex = tex_tr ? tex_tr->get<Text>() : nullptr;
    if (!tex) {
        logger().error("show text err:no text");
        return;
    }
    tex_tr->setActive(true);
    tex->enabled = true;
    // Must be copied before the routine starts, since its first step overwrites the node's text.
    const std::string info = tex->text;
    const std::size_t strLen = utf8Length(info);
    // Only logged: the routine still runs, finishes on its first step and calls func.
    if (strLen == 0) logger().error("show text err:len=0");
    const std::size_t step = isChina() ? 2 : 4;
    // Whole steps plus a second to spare: 42 characters at 4 a step make 10 steps, so 1 + 1.5 =
    // 2.5 seconds.
    showText_time = 1 + kStepTime * static_cast<float>(strLen / step);
    logger().log("show text time=" + secondsText(showText_time));
    engine().routines().start(tex_tr, "showText", typeOut(NodeRef(tex_tr), info, strLen, step, sound, std::move(func)));
}

}  // namespace tv
