/*
 * Decides what happens to a man by the name of the node he touches. Both contact handlers try a
 * shared table first and pass the contact to the current chapter's hook only when no row matches,
 * so a shared row hides a chapter's rule for the same name. For collisions the "die" tag comes
 * before both.
 */
#include <map>
#include <string>

#include "avatars/man_4.h"
#include "controls/input_manager.h"
#include "frame/chapters.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

using Row = void (*)(Man_4& man, Node& other);

// Before the brothers are together the idle one only drops out of the story.
void onDownDie(Man_4& man, Node&) {
    // The man under control always skips this branch and ends the game below, whatever the records
    // say.
    if (Tool::getRecord("choose_4", 0) != 1 && !Tool::hasRecord("bian_5") && !man.isAct()) {
        Sound::play("pu");
        man.node()->setActive(false);
        return;
    }
    // Game::game needs no check in these collision rows, since onCollisionEnter returns early when
    // it is null.
    Game::game->playerDie(0.5f, "", false);
}

void onUpDie(Man_4& man, Node&) {
    Sound::play("hit");
    Tool::camShake();
    man.die(true, "");
}

void onBian(Man_4& man, Node&) { man.die(true, "die_bian1"); }

void onGInv(Man_4&, Node& trigger) {
    InputManager::lockScreen(1, true);
    trigger.setActive(false);
    Tool::spend(&trigger);
}

// Rows both twin-men chapters share; each chapter's table has the rest.
const std::map<std::string, Row, std::less<>> kSharedCollisions{
    {"downDie", onDownDie},
    {"upDie", onUpDie},
    {"bian", onBian},
};

const std::map<std::string, Row, std::less<>> kSharedTriggers{
    {"g_inv", onGInv},
};

bool shared(const std::map<std::string, Row, std::less<>>& rows, Man_4& man, Node& other) {
    auto it = rows.find(other.name());
    if (it == rows.end()) return false;
    // A row that ran counts as handled even if it changed nothing, and the chapter is not asked.
    it->second(man, other);
    return true;
}

}  // namespace

// Triggers work in every state but the end; bodies only while playing.
void Man_4::onTriggerEnter(const Contact& c) {
    if (!c.other || Game::state == Game::States::end) return;
    if (shared(kSharedTriggers, *this, *c.other)) return;
    if (const Chapter* ch = chapterFor(Game::levelNo); ch && ch->manTrigger) ch->manTrigger(*this, *c.other);
}

void Man_4::onCollisionEnter(const Contact& c) {
    if (!c.other || Game::state != Game::States::playing || !Game::game) return;
    Node& other = *c.other;
    if (other.tag == "die") {
        die(true, "die_needle");
        return;
    }
    if (shared(kSharedCollisions, *this, other)) return;
    if (const Chapter* ch = chapterFor(Game::levelNo); ch && ch->manCollision) ch->manCollision(*this, other);
}

}  // namespace tv
