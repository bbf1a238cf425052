/*
 * Runs the act button: a finished press looks up the button's current name in the chapter's action
 * table and runs the matching row. Touches reach release through holdButton and keys through
 * onUpdate, so both end in the same lookup. Because the name selects the action, coolDown can hold
 * further actions back just by altering that name for a while.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "controls/buttons.h"
#include "creatures/bullet.h"
#include "frame/chapters.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/node.h"

namespace tv {

bool Act::isDown = false;
int Act::sign = 3;

namespace {

constexpr std::array<std::string_view, 3> kActKeys{"space", "joy1", "joy17"};
constexpr float kCoolDown = 0.5f;

}  // namespace

void Act::fireBullet(Vec2 pt0, int dir) {
    Node* bullet = Tool::loadTr("bullet", 'l', true);
    if (auto* b = bullet ? bullet->get<Bullet>() : nullptr) b->shoot(pt0, dir);
}

// Straight ahead, from one step beside the player.
void Act::shoot() {
    Node* p = Game::game->player.get();
    if (!p) return;
    // The sign of the player's x scale serves as the direction. The cast truncates, so 1 and -1
    // pass unchanged but a scale of 0.9 would give 0.
    const int dir = static_cast<int>(p->localScale.x);
    const Vec3 at = p->position();
    fireBullet({at.x + static_cast<float>(dir), at.y}, dir);
}

// The spent mark on the button's name matches no row until it comes off.
void Act::coolDown() { Tool::flashName(Game::game->act_bt.get(), kCoolDown); }

void Act::onStart() {
    holdButton(*node(), [](bool down) { isDown = down; }, release);
}

void Act::onUpdate(float) {
    if (!Game::isPc) return;
    if (anyKey(kActKeys, &Input::keyPressed)) isDown = true;
    if (anyKey(kActKeys, &Input::keyReleased)) {
        isDown = false;
        release();
    }
}

void Act::release() {
    // Cleared here as well, so a direct call to release also leaves the flag up to date.
    isDown = false;
    if (!Game::game) return;
    Node* bt = Game::game->act_bt.get();
    const Chapter* chapter = chapterFor(Game::levelNo);
    if (!bt || !chapter) return;
    const auto& acts = chapter->acts;
    // Names must match exactly and the first matching row wins; with no match the release does
    // nothing.
    auto it = std::find_if(acts.begin(), acts.end(), [bt](const NamedAct& a) { return a.name == bt->name(); });
    if (it != acts.end()) it->release();
}

}  // namespace tv
