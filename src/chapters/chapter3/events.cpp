/*
 * Brings the skeleton down with the swords lifted clear of it, and hides or lays out groups of
 * tiles in chapter 3. Nodes are looked up by name and passed over when they are not there, except
 * that the skeleton event does nothing without "g0", which gives it the floor height. To lay tiles
 * out, topTile_ asks havePt_3 about one candidate point after another, and near decides there
 * whether a tile already sits on it.
 */
#include <cmath>
#include <vector>

#include "frame/engine_access.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr float kSwordsAbove = 1;
constexpr float kSwordsTime = 0.3f;
constexpr float kBallRise = 1;
constexpr float kBallRiseTime = 0.3f;
constexpr int kTilePoints = 4;
constexpr float kTaken = 0.05f;
constexpr std::size_t kRowGroup = 2;

bool near(Node& n, Vec3 pt) {
    const Vec3 d = n.position() - pt;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= kTaken;
}

}  // namespace

void GameEvent::skelenton_3(float t) {
    Node* g0 = Tool::getLevel_tr("g0");
    if (!g0) return;
    const float floor_y = g0->position().y;
    TweenEngine& tweens = engine().tweens();
    if (Node* skeleton = Tool::getLevel_tr("skelenton")) {
        // A restore puts it down at once and leaves the record as it is.
        if (t <= 0)
            Tool::setY(skeleton, floor_y);
        else
            tweens.moveY(skeleton, floor_y, t)->onComplete([] { Tool::recordWithLevel("skeDown_3", 1, -2); });
    }
    if (Node* swords = Tool::getLevel_tr("swords")) {
        tweens.moveY(swords, floor_y + kSwordsAbove, kSwordsTime);
        // The collider goes off at once, while the swords are still on their way up.
        if (auto* box = swords->get<BoxCollider>()) box->enabled = false;
    }
    if (Node* p1 = Tool::getLevel_tr("p1")) p1->setActive(true);
    if (Node* ball = Tool::getLevel_tr("small_ball")) tweens.moveY(ball, kBallRise, kBallRiseTime)->setRelative();
}

void GameEvent::topTile(Node* tr) {
    if (!tr) return;
    for (const auto& c : tr->children()) {
        c->setActive(false);
        c->localPosition = {};
    }
}

// Children without a free place stay down.
void GameEvent::topTile_(Node* tr) {
    if (!tr) return;
    // Two children are laid out to the left, any other number upwards: from (5, 1) a pair goes to
    // x 4 and 3, a group of three to y 2, 3 and 4, if those points are free.
    const std::size_t n = tr->childCount();
    const Vec3 at = tr->position();
    std::vector<Vec3> free;
    // All free points are gathered before a child is moved, so the search sees the tiles as they
    // stood at the start.
    for (int i = 1; i <= kTilePoints; ++i) {
        const float d = static_cast<float>(i);
        const Vec3 pt = n == kRowGroup ? Vec3{at.x - d, at.y, at.z} : Vec3{at.x, at.y + d, at.z};
        if (havePt_3(pt)) free.push_back(pt);
    }
    for (std::size_t k = 0; k < n && k < free.size(); ++k) {
        Node* c = tr->child(k);
        c->setActive(true);
        c->setPosition(free[k]);
    }
}

bool GameEvent::havePt_3(Vec3 pt) {
    Node* tiles = Tool::getLevel_tr("level3_1/tiles");
    // Without the tile group nothing can be in the way, so every point counts as free.
    if (!tiles) return true;
    for (const auto& c : tiles->children()) {
        if (near(*c, pt)) return false;
        for (const auto& cc : c->children())
            if (near(*cc, pt)) return false;
    }
    return true;
}

}  // namespace tv
