/*
 * Estimates how long a text takes to read, as its character count times a fixed time per letter
 * that depends on the language.
 */
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/input/utf8.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv {

float Game::getSingleLetterTime() { return isChina() ? 0.13f : 0.065f; }

std::string Game::getText_con(Node* tr) {
    const Text* t = tr ? tr->get<Text>() : nullptr;
    if (!t) return {};
    if (t->key.empty()) return t->text;
    const Localization& words = engine().localization();
    // A key without a translation yields an empty text, and so a reading time of 0.
    if (!words.has(t->key)) {
        logger().error("getText_con err");
        return {};
    }
    return words.text(t->key);
}

float Game::getText_time(Node* tr) {
    return static_cast<float>(utf8Length(getText_con(tr))) * getSingleLetterTime();
}

}  // namespace tv
