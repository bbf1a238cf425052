/*
 * Decides what a touch does to the figure, in two stages. A contact made while the game is not in
 * the playing state is dropped. The other node's tag then selects a general rule from the trigger
 * or the collision table. If there is no rule, or the rule returns true, the script of the current
 * level's chapter gets the same contact, so one touch can have both effects.
 */
#include <charconv>
#include <functional>
#include <map>
#include <string>

#include "avatars/player.h"
#include "frame/chapters.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

// The pointer to member lets one function serve both the trigger and the collision script. A level
// without a chapter, or a chapter without that script, does nothing.
void runChapter(ContactScript Chapter::*which, Player& player, Node& other) {
    const Chapter* chapter = chapterFor(Game::levelNo);
    if (!chapter) return;
    if (ContactScript fn = chapter->*which) fn(player, other);
}

// What a trigger's tag does; true when the handling goes on to the chapter script.
using TagRule = bool (*)(Node& other);

void playerDie(float delay) {
    if (Game::game) Game::game->playerDie(delay, "", false);
}

bool onSaid(Node& other) {
    // The box must never fire twice; a heard speech stays silent on its own.
    if (Game::game) Game::game->showSaid(&other, false);
    if (auto* box = other.get<BoxCollider>()) box->enabled = false;
    return true;
}

bool onTriggerDie(Node&) {
    playerDie(0.2f);
    return true;
}

bool onLevel(Node& other) {
    const std::string& name = other.name();
    int index = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The number must use up the whole name: "12" gives 12, while "12a" stops before the "a" and
    // is refused, as an empty name is. A refused trigger stays in the scene and the chapter script
    // is not run.
    if (ec != std::errc() || end != name.data() + name.size()) {
        logger().error("err:level trigger " + other.path() + " needs a whole number as its name");
        return false;
    }
    if (Game::game) Game::game->addLevel(index);
    engine().scene().destroy(&other);
    return true;
}

const std::map<std::string, TagRule, std::less<>> kTriggerTags{
    {"lau", onSaid},
    {"die", onTriggerDie},
    {"level", onLevel},
};

bool onTop(Node& other) {
    if (auto* img = other.get<Image>()) img->enabled = true;
    return true;
}

bool onCollisionDie(Node& other) {
    playerDie(0.2f);
    logger().log("die obj=" + other.name());
    return true;
}

bool onWin(Node&) {
    if (Game::game) Game::game->showWin();
    // False ends the handling here, so the chapter script gets no say in the touch that wins.
    return false;
}

const std::map<std::string, TagRule, std::less<>> kCollisionTags{
    {"top", onTop},
    {"die", onCollisionDie},
    {"win", onWin},
};

bool applyTag(const std::map<std::string, TagRule, std::less<>>& rules, Node& other) {
    auto it = rules.find(other.tag);
    // An unknown tag counts as true, which is how untagged objects reach the chapter script.
    return it == rules.end() || it->second(other);
}

// This is a layer number; the ray test in the movement code needs the same layer as a bit mask, 1
// shifted left by 8.
constexpr int kGroundLayer = 8;

}  // namespace

void Player::onTriggerEnter(const Contact& c) {
    if (!c.other) return;
    Node& other = *c.other;
    if (Game::state != Game::States::playing) {
        logger().warning("OntriggerEnger: state!=playing,return,name=" + other.name());
        return;
    }
    // The level's lower limit is known by name and comes before the tags. It returns at once, so
    // neither a tag rule nor the chapter adds to this death.
    if (other.name() == "endLine") {
        playerDie(0.5f);
        return;
    }
    // The trace lets a window play follow where the figure has got to.
    logger().log("trigger " + other.name());
    if (!applyTag(kTriggerTags, other)) return;
    runChapter(&Chapter::trigger, *this, other);
}

void Player::onCollisionEnter(const Contact& c) {
    if (!c.other || Game::state != Game::States::playing) return;
    Node& other = *c.other;
    // The landing is noted before the tag rules, because a rule may end the handling early.
    if (isJumping && other.layer == kGroundLayer) isJumping = false;
    if (!applyTag(kCollisionTags, other)) return;
    runChapter(&Chapter::collision, *this, other);
}

}  // namespace tv
