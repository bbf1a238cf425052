#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

float Game::getSingleLetterTime() { return isChina() ? 0.13f : 0.065f; }

std::string Game::getText_con(Node* tr) {
    if (!tr) return {};
    auto* t = tr->get<Text>();
    if (!t) return {};
    return t->key.empty() ? t->text : engine().localization().text(t->key);
}

float Game::getText_time(Node* tr) {
    return static_cast<float>(characters(getText_con(tr))) * getSingleLetterTime();
}

}  // namespace tv
