/*
 * Puts chapter 3 into the state that the saved records call for. Without "skeDown_3" the player
 * starts above the floor and the squirrel's routine follows shortly after; with it,
 * restoreSkeletonDown rebuilds the road and goes on to restoreMan and restoreUpstairs as further
 * records allow. The checks are nested, so a later record counts only if the earlier ones are
 * there too. Each stage may place the player again, and the last placement holds.
 */
#include <string>

#include "avatars/player.h"
#include "chapters/chapter3/parts.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/script_kit.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

using namespace kit;

constexpr float kCameraY = 1.5f;
constexpr float kStartAbove = 2;
constexpr float kSquirrelAfter = 0.5f;
constexpr Vec2 kSkeletonDownStart{3, 0};
constexpr Vec2 kBallRests{-1.9f, 0.61f};
constexpr float kBallAngle = -133.6f;
constexpr float kSwordsRest = 1.5f;
constexpr float kSkeletonHovers = 2.4f;
constexpr float kSwing = -90;
constexpr float kSwingTime = 1;
constexpr float kBianStartLeft = 2;
constexpr float kRiddleStart = 0.5f;
constexpr float kManStands = 4.5f;
constexpr Vec2 kAnsweredStart{5.5f, 1};
constexpr float kUpstairsCameraY = 6.7f;

Node* level(const std::string& path) { return Tool::getLevel_tr(path); }

void placePlayer(Vec2 at) {
    if (Node* p = Game::game->player.get()) {
        p->setPosition({at, p->position().z});
        // Speed left over from before the move would carry the figure away from its new place.
        if (auto* body = p->get<Rigidbody>()) body->velocity = {};
    }
}

void setActive(const std::string& path, bool b) {
    if (Node* n = level(path)) n->setActive(b);
}

void enableBox(const std::string& path) {
    if (Node* n = level(path))
        if (auto* box = n->get<BoxCollider>()) box->enabled = true;
}

float yOf(const std::string& path) {
    Node* n = level(path);
    return n ? n->position().y : 0;
}

void cameraY(float y) {
    if (Node* cam = Tool::camera()) Tool::setY(cam, y);
}

// The figure reached the top of the climb: it stands where the voice called.
void restoreUpstairs() {
    setActive("level3_1/opa/g1", true);
    setActive("level3_1/p7", true);
    Node* p6 = level("level3_1/p6");
    if (p6) {
        p6->setActive(false);
        placePlayer(p6->position().xy());
    }
    if (Node* p = Game::game->player.get()) p->localScale = {-1, 1, 0};
    cameraY(kUpstairsCameraY);
}

// The man has been met: the riddle waits, or has been answered.
void restoreMan() {
    Node* g1 = level("level3_1/g1");
    // Places in this part are measured from "level3_1/g1": with it at x 20, a waiting man stands
    // at 24.5 and the player at 20.5, while after the answer the player starts at 25.5.
    const float o = g1 ? g1->position().x : 0;
    setActive("bian", false);
    startOnPlayer("man_3", &GameEvent::man_3);
    if (Node* p = Game::game->player.get()) p->setAsFirstSibling();
    if (Tool::hasRecord("input_3")) {
        Game::game->sendBtsBack();
        placePlayer({o + kAnsweredStart.x, kAnsweredStart.y});
        setActive("level3_1/man", false);
        // This comes after the placement above, because the upstairs position has to replace it.
        if (Tool::hasRecord("p6_3")) restoreUpstairs();
        return;
    }
    if (Node* man = level("level3_1/man")) Tool::setX(man, o + kManStands);
    placePlayer({o + kRiddleStart, 0});
    // The riddle is still open, so the input field goes up again as on the first meeting.
    if (GameEvent::instance) GameEvent::instance->answer_3();
}

// The skeleton has fallen: the road behind it stays as the first pass left it.
void restoreSkeletonDown() {
    placePlayer(kSkeletonDownStart);
    const float floor_y = yOf("g0");
    if (Node* sword = level("sword")) {
        Tool::setY(sword, floor_y);
        sword->tag = "Untagged";
    }
    if (Node* ball = level("ball")) {
        Tool::setXY(ball, kBallRests);
        ball->setRotation(kBallAngle);
        if (auto* body = ball->get<Rigidbody>()) body->velocity = {};
    }
    setActive("squirrel", false);
    if (Node* swords = level("swords")) {
        Tool::setY(swords, floor_y + kSwordsRest);
        // skelenton_3 turns the same collider off when the swords rise in play.
        if (auto* box = swords->get<BoxCollider>()) box->enabled = false;
    }
    if (Node* skeleton = level("skelenton")) {
        Tool::setY(skeleton, kSkeletonHovers);
        Tool::spend(skeleton);
        if (Node* tri = skeleton->findChild("downSke_tri")) tri->setActive(true);
    }
    setActive("p0", false);
    for (const char* white : {"white", "white1", "white2"}) enableBox(white);
    setActive("switch", false);
    if (Node* small = level("small_ball")) {
        engine().tweens().rotate(small, {0, 0, kSwing}, kSwingTime)->setLoops(-1, LoopType::Yoyo);
        if (Node* ball0 = small->findChild("ball0")) {
            // Under the new name a lookup for "ball0" no longer finds it, and without the trigger
            // flag its collider becomes solid.
            ball0->setName("ball0_");
            if (auto* circle = ball0->get<CircleCollider>()) circle->isTrigger = false;
        }
    }
    setActive("p1", true);
    if (Tool::hasRecord("bian_3")) {
        // The upper level must be loaded before restoreMan, which looks for its nodes under
        // "level3_1".
        Tool::loadTr("level3_1", 'l', true);
        Node* swords = level("swords");
        placePlayer({swords ? swords->position().x - kBianStartLeft : 0, 0});
        // A time of 0 sets the skeleton on the floor at once, replacing the hovering height given
        // above, and writes no record.
        if (GameEvent::instance) GameEvent::instance->skelenton_3(0);
        if (Tool::hasRecord("man0_3")) restoreMan();
    }
}

}  // namespace

void setUpChapter3() {
    cameraY(kCameraY);
    if (Tool::hasRecord("skeDown_3")) {
        restoreSkeletonDown();
        return;
    }
    placePlayer({-2, yOf("g0") + kStartAbove});
    Game::delay_do([] {
        // The game may have left the playing state during the half second, so the state is checked
        // when the delay ends.
        if (Game::state == Game::States::playing) startOnPlayer("quirrel_3", &GameEvent::quirrel_3);
    }, kSquirrelAfter);
}

}  // namespace tv
