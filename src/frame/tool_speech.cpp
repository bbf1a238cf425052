/*
 * Shows speech nodes through the running Game and the canvas's "mySaid" panel. The functions that
 * go through Game report whether speech started, or time a follow-up by it; showMysaid returns its
 * duration, 0 meaning nothing was shown.
 */
#include <string>
#include <utility>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_speech_lock.h"
#include "frame/game_speech_numbers.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

constexpr Vec3 kOverHead{0.5f, 1, 0};
constexpr float kMySaidLeft = 2;

}  // namespace

bool Tool::showSaid(const std::string& str, bool b) {
    return Game::game && Game::game->showSaid(getLevel_tr(str), b);
}

bool Tool::playerSaid(Node* player, const std::string& str, bool b) {
    Node* lau = getLevel_tr(str);
    if (lau && player) {
        lau->setActive(true);
        lau->setPosition(player->position() + kOverHead);
    }
    return Game::game && Game::game->showSaid(lau, b);
}

void Tool::said_do(Node* lau, std::function<void()> func, float t) {
    const bool started = Game::game && Game::game->showSaid(lau, false);
    // If no speech started there is nothing to wait for, so func is given a delay of 0.
    Game::delay_do(std::move(func), started ? t : 0);
}

bool Tool::isSaid(int index) {
    // The key joins index and chapter: index 2 in chapter 3 reads "lau2_3".
    return getRecord("lau" + std::to_string(index) + "_" + std::to_string(Game::levelNo), 0) == 1;
}

float Tool::showMysaid(const std::string& str, const std::string& lau_name) {
    if (hasRecord(lau_name)) return 0;
    // The record makes this a one-time message; -2 lists it under the current chapter, so
    // clearLevelRms lets it appear again.
    recordWithLevel(lau_name, 1, -2);
    Node* mySaid = getCavTr("mySaid");
    if (!mySaid) {
        logger().error("err:no mySaid");
        return 0;
    }
    if (Node* cam = camera()) setX(mySaid, cam->position().x - kMySaidLeft);
    mySaid->setActive(true);
    Node* text = mySaid->findChild("text");
    if (auto* t = text ? text->get<Text>() : nullptr) engine().localization().bind(*t, str);
    const float t = Game::getText_time(text);
    logger().log("mysaid time=" + secondsText(t));
    // Panel, lock and return value share one t, so a caller waiting that long resumes as the text
    // goes.
    hideAfter(mySaid, t);
    lengthenLock(t);
    return t;
}

}  // namespace tv
